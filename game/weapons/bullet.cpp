/*
 * Pushes the projectile at each start and settles its collisions. start clears `hitDO`, which the
 * collision handler sets after a paid hit, so one launch pays at most once and a reused copy can
 * pay again. If an effect script sits on the same object, start also starts its particles and the
 * handler passes the collision to it instead.
 */
#include "game/weapons/bullet.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/core/tags.h"
#include "game/weapons/effects/arcane_projectile_script.h"
#include "game/weapons/effects/facet_projectile_script.h"
#include "game/weapons/effects/retro_projectile_script.h"

namespace game {

using namespace engine;

void bullet::fields(FieldVisitor& v) {
    v("forceCount", forceCount);
    v("scoreAtk", scoreAtk);
    v("fxHit", fxHit);
    v("hitDO", hitDO);
    v("Pooler", Pooler);
}

void bullet::start() {
    hitDO = false;
    // Uses the `forceCount` held at this moment; a value written after start counts only from the
    // next one.
    if (auto* body = getComponent<Rigidbody>())
        body->addRelativeForce({0.0f, 0.0f, forceCount}, ForceMode::Force);
    if (auto* script = getComponent<ArcaneProjectileScript>()) script->StartParticle();
    if (auto* script = getComponent<FacetProjectileScript>()) script->StartParticle();
    if (auto* script = getComponent<RetroProjectileScript>()) script->StartParticle();
}

bool bullet::paysOnCollision() const {
    const auto* collider = getComponent<Collider>();
    return collider && !collider->isTrigger;
}

void bullet::onCollisionEnter(const Collision& collision) {
    if (hitDO) return;
    // A projectile-effect script beside the bullet takes the collision over and keeps its own account
    // of what the flight has hit.
    if (auto* script = getComponent<ArcaneProjectileScript>()) return script->OnCollisionBullet(collision);
    if (auto* script = getComponent<FacetProjectileScript>()) return script->OnCollisionBullet(collision);
    if (auto* script = getComponent<RetroProjectileScript>()) return script->OnCollisionBullet(collision);
    GameObject* managerObject = engine().findWithTag(tags::gameManage);
    gameManage* manager = managerObject ? managerObject->getComponent<gameManage>() : nullptr;
    // Leaves `hitDO` false, so after touching a wall the bullet can still pay for a later body
    // hit.
    if (!collision.transform || !collision.transform->gameObject().compareTag(tags::body)) return;

    // With no manager no coins are paid, but the hit is still used up.
    if (manager) manager->coinAdd(scoreAtk);
    if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
    if (auto* body = getComponent<Rigidbody>()) body->useGravity = true;
    if (fxHit) engine().instantiate(*fxHit, transform().position(), glm::quat(1, 0, 0, 0));
    if (Pooler) Pooler->ReturnPooledProjectile(&gameObject(), 0.0f);
    hitDO = true;
}

} // namespace game
