#include "game/weapons/gun.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/knife.h"
#include "game/weapons/launch/pooled_shot.h"

namespace game {

using namespace engine;

void gun::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &gun::mouseUp);
}

float gun::lifetimeOf(const GameObject& projectile) {
    if (projectile.getComponent<bullet_fire>() || projectile.getComponent<bullet_light>()) return 2.0f;
    if (projectile.getComponent<game::bullet>() || projectile.getComponent<arrow>() ||
        projectile.getComponent<knife>())
        return 5.0f;
    return 0.0f;
}

void gun::fire() {
    GameObject* projectile = takePooledShot(firePoint ? *firePoint : transform(), fxFire.get(), Pooler.get(),
                                            bullet.get(), AutoFire);
    if (!projectile) return;

    Pooler->ReturnPooledProjectile(projectile, lifetimeOf(*projectile));

    spreadShot(*projectile, piancha);

    Handover handover = handoverTo(*projectile);
    if (game::bullet* b = handover.push) {
        // The push uses the force the bullet already holds; the gun's values serve its next launch. A
        // copy activated for the first time gets the engine's own start call later this frame too, so
        // its first launch is pushed twice.
        b->start();
        b->Pooler = Pooler;
        b->forceCount = forceCount;
    }
    if (handover.score) *handover.score = scoreAtk;
}

gun::Handover gun::handoverTo(GameObject& projectile) {
    if (auto* b = projectile.getComponent<game::bullet>()) return {b, b, &b->scoreAtk, b->paysOnCollision()};
    if (auto* light = projectile.getComponent<bullet_light>())
        return {nullptr, light, &light->scoreAtk, true};
    if (auto* flame = projectile.getComponent<bullet_fire>()) return {nullptr, flame, &flame->scoreAtk, true};
    return {};
}

} // namespace game
