// ArcaneProjectileScript: a particle projectile whose first collision of any kind ends its flight at
// once: the impact turned onto `impactNormal`, the body gone at once, the copy back in the pool at the
// next frame, and coins for a hit on the body.
#pragma once

#include "game/weapons/effects/projectile_particles.h"

namespace game {

class ArcaneProjectileScript final : public engine::Component {
    ENGINE_COMPONENT(ArcaneProjectileScript)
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
