// FacetProjectileScript: a particle projectile whose impact stands along the line from the world's
// origin to where it hit. Only a hit on the body sends it back to the pool, asking for a 2 s return;
// after any other first collision it flies on, spent, until the lifetime return its weapon scheduled.
// The trails it still carries fade where they are.
#pragma once

#include "game/weapons/effects/projectile_particles.h"

namespace game {

class FacetProjectileScript final : public engine::Component {
    ENGINE_COMPONENT(FacetProjectileScript)
public:
    ProjectileParticles particles;
    float colliderRadius = 0;
    float collideOffset = 0;

    void fields(engine::FieldVisitor& v) override;

    // Called by the bullet beside it: at every launch, and with every collision of the projectile.
    void StartParticle();
    void OnCollisionBullet(const engine::Collision& collision);

private:
    void OnCollision(const engine::Collision& collision);
};

} // namespace game
