/*
 * Ends a particle projectile's flight on the first collision it can claim. The bullet on the same
 * object starts the particles and forwards collisions; its pool reference is used here to send the
 * copy back.
 */
#include "game/weapons/effects/arcane_projectile_script.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bullet.h"

namespace game {

using namespace engine;

void ArcaneProjectileScript::fields(FieldVisitor& v) {
    particles.templateFields(v);
    v("impactNormal", impactNormal);
    particles.stateFields(v);
}

void ArcaneProjectileScript::StartParticle() {
    particles.StartParticle(gameObject());
}

void ArcaneProjectileScript::OnCollisionBullet(const Collision& collision) {
    OnCollision(collision);
}

void ArcaneProjectileScript::OnCollision(const Collision& collision) {
    // Without a claim nothing below runs, so a flight cannot spawn its impact or pay twice.
    if (!particles.claim()) return;
    GameObject& projectile = gameObject();
    particles.spawnImpact(projectile, impactNormal);
    destroyIfDestructible(collision);
    particles.detachTrails(projectile);
    engine().destroy(particles.projectileParticleInst.get());
    // The impact effect stays for 5 seconds, while the flight particles go without a delay.
    engine().destroy(particles.impactParticleInst.get(), 5.0);
    if (auto* shot = getComponent<bullet>(); shot && shot->Pooler)
        shot->Pooler->ReturnPooledProjectile(&projectile, 0.0f);
    ProjectileParticles::payBodyHit(projectile, collision);
}

} // namespace game
