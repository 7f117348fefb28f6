/*
 * Holds the whole pushed shot in one static routine, which works on the launcher it is given, so
 * other launchers can share it; the bow's own fire just passes itself. A shot is taken from the
 * pool, pushed, made whole if breakable, booked for its return, turned by the spread and last
 * given the launcher's score.
 */
#include "game/weapons/bow.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/destruction.h"
#include "game/weapons/knife.h"
#include "game/weapons/launch/pooled_shot.h"

namespace game {

using namespace engine;

void bow::bindMethods(MethodTable& t) {
    t.bind("mouseUp", &bow::mouseUp);
}

float bow::lifetimeOf(const GameObject& projectile) {
    if (projectile.getComponent<bullet_fire>() || projectile.getComponent<bullet_light>() ||
        projectile.getComponent<arrow>())
        return 3.0f;
    if (projectile.getComponent<game::bullet>() || projectile.getComponent<knife>()) return 5.0f;
    // Any other projectile gets 0, which firePushed passes on as the return delay.
    return 0.0f;
}

Component* bow::scoreTakerOf(GameObject& projectile) {
    // This order matches the chain at the end of firePushed; change both together, or the
    // component named here is not the one that gets the score.
    if (auto* a = projectile.getComponent<arrow>()) return a;
    if (auto* light = projectile.getComponent<bullet_light>()) return light;
    if (auto* flame = projectile.getComponent<bullet_fire>()) return flame;
    return nullptr;
}

void bow::fire() {
    firePushed(*this);
}

void bow::firePushed(AimedLauncher& l) {
    GameObject* projectile = takePooledShot(l.firePoint ? *l.firePoint : l.transform(), l.fxFire.get(),
                                            l.Pooler.get(), l.bullet.get(), l.AutoFire);
    if (!projectile) return;

    // The launcher gives the push itself, before the spread below turns the projectile.
    if (auto* body = projectile->getComponent<Rigidbody>())
        body->addRelativeForce({0.0f, 0.0f, l.forceCount}, ForceMode::Force);
    const float lifetime = lifetimeOf(*projectile);
    // A breakable projectile hid its own look when it broke on its last flight; it is put back together.
    if (auto* look = projectile->getComponent<MeshRenderer>()) look->setEnabled(true);
    if (auto* breakable = projectile->getComponent<destruction>()) {
        // Restoring comes before start. On the first launch nothing is recorded yet, so this does
        // nothing and start records the intact poses; on later launches it puts the pieces back,
        // and start then shows the hidden parts and resets the health.
        breakable->RestoreTransofrmsOfChildObjects();
        breakable->start();
    }
    l.Pooler->ReturnPooledProjectile(projectile, lifetime);

    spreadShot(*projectile, l.piancha);

    // Only the first match is written: a projectile with both an arrow and a flame gets its score
    // on the arrow alone.
    if (auto* a = projectile->getComponent<arrow>()) {
        a->forceCount = l.forceCount;
        a->scoreAtk = l.scoreAtk;
    } else if (auto* light = projectile->getComponent<bullet_light>()) {
        light->scoreAtk = l.scoreAtk;
    } else if (auto* flame = projectile->getComponent<bullet_fire>()) {
        flame->scoreAtk = l.scoreAtk;
    }
}

} // namespace game
