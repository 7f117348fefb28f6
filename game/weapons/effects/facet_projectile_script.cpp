#include "game/weapons/effects/facet_projectile_script.h"

#include "engine/core/engine.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bullet.h"

namespace game {

using namespace engine;

void FacetProjectileScript::fields(FieldVisitor& v) {
    particles.templateFields(v);
    v("colliderRadius", colliderRadius);
    v("collideOffset", collideOffset);
    particles.stateFields(v);
}

void FacetProjectileScript::StartParticle() {
    particles.StartParticle(gameObject());
}

void FacetProjectileScript::OnCollisionBullet(const Collision& collision) {
    OnCollision(collision);
}

void FacetProjectileScript::OnCollision(const Collision& collision) {
    if (!particles.claim()) return;
    GameObject& projectile = gameObject();
    particles.spawnImpact(projectile, glm::normalize(projectile.transform().position()));
    destroyIfDestructible(collision);
    particles.detachTrails(projectile);
    engine().destroy(particles.projectileParticleInst.get(), 3.0);
    engine().destroy(particles.impactParticleInst.get(), 5.0);
    if (ProjectileParticles::payBodyHit(projectile, collision)) {
        // The weapon's lifetime return is normally still pending, and a pending return keeps its own
        // time: the 2 s asked for here only counts for a copy launched without one.
        if (auto* shot = getComponent<bullet>(); shot && shot->Pooler)
            shot->Pooler->ReturnPooledProjectile(&projectile, 2.0f);
        particles.hasCollided = false;
    }
    ProjectileParticles::cleanUpTrails(projectile);
}

} // namespace game
