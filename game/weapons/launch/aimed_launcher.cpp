/*
 * Aims a placed launcher and paces its shots, while the shot itself is left to the subclass's
 * fire(). start() fills the target list and picks an index into it; fixedUpdate() reads both at
 * every step. mouseUp() sets overDO, which nothing here clears, so aiming and firing end together.
 */
#include "game/weapons/launch/aimed_launcher.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/core/tags.h"

namespace game {

using namespace engine;

void AimedLauncher::fields(FieldVisitor& v) {
    v("atkCD", atkCD);
    v("bullet", bullet);
    v("firePoint", firePoint);
    v("forceCount", forceCount);
    v("piancha", piancha);
    v("scoreAtk", scoreAtk);
    v("fxFire", fxFire);
    v("timeTemp", timeTemp);
    v("overDO", overDO);
    v("playerPoint", playerPoint);
    v("playerPointNum", playerPointNum);
    v("Pooler", Pooler);
    v("AutoFire", AutoFire);
}

void AimedLauncher::start() {
    playerPoint.clear();
    for (GameObject* point : engine().findAllWithTag(tags::playerPoint))
        playerPoint.emplace_back(point);
    playerPointNum = engine().random().range(0, int(playerPoint.size()));
}

void AimedLauncher::fixedUpdate() {
    if (overDO) return;
    // An empty list fails this test and leaves the launcher's heading alone, but the cooldown
    // below still runs and fires.
    if (playerPointNum < int(playerPoint.size()))
        if (GameObject* target = playerPoint[size_t(playerPointNum)].get())
            transform().lookAt(target->transform().position());
    if (!(time() > timeTemp)) return;
    fire();
    // Counted from this shot, so late steps are not made up: with atkCD 0.5, a shot at 10.0 allows
    // the next only after 10.5.
    timeTemp = time() + atkCD;
}

void AimedLauncher::mouseUp() {
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = false;
    overDO = true;
    engine().destroy(&gameObject(), 2.0);
}

} // namespace game
