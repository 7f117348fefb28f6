// RetroProjectileScript: a particle projectile like the arcane one, whose body lingers 3 s after the
// impact and whose remaining trails are let go of too. The pool leaves its children alone: what is
// left of its effects goes by its own timed destruction.
#pragma once

#include "game/weapons/effects/projectile_particles.h"

namespace game {

class RetroProjectileScript final : public engine::Component {
    ENGINE_COMPONENT(RetroProjectileScript)
public:
    ProjectileParticles particles;
    glm::vec3 impactNormal{0, 1, 0};

    void fields(engine::FieldVisitor& v) override;

    // Called by the bullet beside it: at every launch, and with every collision of the projectile.
    void StartParticle();
    void OnCollisionBullet(const engine::Collision& collision);

private:
    void OnCollision(const engine::Collision& collision);
};

} // namespace game
