#include "game/weapons/helpers/instantiate_effect_caller.h"

#include "engine/core/engine.h"

namespace game {

using namespace engine;

void instantiateEffectCaller::fields(FieldVisitor& v) {
    v("fired", fired);
    v("timer", timer);
    v("timeLimit", timeLimit);
    // Each entry shows as [isPlayed, activateTimer, Effect, effectLocator]; its references are remapped
    // in a copy like any other field, so a locator inside the effect follows it.
    v.beginArray("chainEffectList", chainEffectList.size());
    for (chainEffect& entry : chainEffectList) {
        v.beginArray(nullptr, 4);
        v(nullptr, entry.isPlayed);
        v(nullptr, entry.activateTimer);
        v(nullptr, entry.Effect);
        v(nullptr, entry.effectLocator);
        v.endArray();
    }
    v.endArray();
}

void instantiateEffectCaller::update() {
    timer = timer + float(deltaTime());
    CheckTimer();
}

void instantiateEffectCaller::CheckTimer() {
    for (chainEffect& entry : chainEffectList) {
        if (timer < entry.activateTimer || entry.isPlayed) continue;
        const Transform& at = entry.effectLocator ? *entry.effectLocator : transform();
        if (entry.Effect) engine().instantiate(*entry.Effect, at.position(), at.rotation());
        entry.isPlayed = true;
    }
    if (timer >= timeLimit) ResetTimers();
}

void instantiateEffectCaller::ResetTimers() {
    fired = false;
    for (chainEffect& entry : chainEffectList)
        entry.isPlayed = false;
    timer = 0.0f;
}

} // namespace game
