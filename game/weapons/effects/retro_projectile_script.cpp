/*
 * Carries one launch from its particles to its return to the pool. StartParticle arms the shared
 * particle state and the first collision after it uses that up, so later ones stop at claim. The
 * impact stands along the fixed `impactNormal`, whatever surface was hit.
 */
#include "game/weapons/effects/retro_projectile_script.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bullet.h"

namespace game {

using namespace engine;

void RetroProjectileScript::fields(FieldVisitor& v) {
    particles.templateFields(v);
    v("impactNormal", impactNormal);
    particles.stateFields(v);
}

void RetroProjectileScript::StartParticle() {
    particles.StartParticle(gameObject());
}

void RetroProjectileScript::OnCollisionBullet(const Collision& collision) {
    OnCollision(collision);
}

void RetroProjectileScript::OnCollision(const Collision& collision) {
    if (!particles.claim()) return;
    GameObject& projectile = gameObject();
    particles.spawnImpact(projectile, impactNormal);
    destroyIfDestructible(collision);
    particles.detachTrails(projectile);
    engine().destroy(particles.projectileParticleInst.get(), 3.0);
    engine().destroy(particles.impactParticleInst.get(), 5.0);
    // Each claimed collision asks for the return, body or not, so payBodyHit's result is not
    // needed here.
    if (auto* shot = getComponent<bullet>(); shot && shot->Pooler)
        shot->Pooler->ReturnPooledProjectile(&projectile, 0.0f);
    ProjectileParticles::payBodyHit(projectile, collision);
    ProjectileParticles::cleanUpTrails(projectile);
}

} // namespace game
