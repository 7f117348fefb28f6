// The structure the three projectile-effect scripts share. A script sits beside a projectile's `bullet`:
// at each launch it gives the projectile a body of particles and a muzzle flash, and at its first
// collision it shows an impact, lets the trails fade where they are, destroys a hit "Destructible"
// object and, on the dummy's body, pays the bullet's coins. The variants put these steps together in
// their own order (arcane_projectile_script.cpp, facet_..., retro_...); the steps live here once.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
struct Collision;
} // namespace engine

namespace game {

class bullet;

struct ProjectileParticles {
    template <class T> using Ref = engine::Ref<T>;

    Ref<engine::GameObject> impactParticle;
    Ref<engine::GameObject> projectileParticle;
    Ref<engine::GameObject> muzzleParticle;
    // Objects inside the `projectileParticle` template; only their names are used.
    std::vector<Ref<engine::GameObject>> trailParticles;

    bool hasCollided = false;
    Ref<engine::GameObject> projectileParticleInst;
    Ref<engine::GameObject> muzzleParticleInst;
    Ref<engine::GameObject> impactParticleInst;

    // The effect templates first, then the run-time state, as each variant declares them.
    void templateFields(engine::FieldVisitor& v);
    void stateFields(engine::FieldVisitor& v);

    // At every launch: a new body of particles under the projectile and, unless the last flash still
    // lives, a muzzle flash.
    void StartParticle(engine::GameObject& projectile);

    // The first collision of a launch claims it; every later one is ignored.
    bool claim();
    // The impact effect at the projectile, its up axis turned onto `impactUp`.
    void spawnImpact(engine::GameObject& projectile, const glm::vec3& impactUp);
    // Each listed trail is taken off the projectile's body and fades where it is.
    void detachTrails(engine::GameObject& projectile);
    // A hit on the body pays the bullet's coins; the projectile then drops and loses its effects.
    // Whether the collision was with the body.
    static bool payBodyHit(engine::GameObject& projectile, const engine::Collision& collision);
    // Every particle trail still on the projectile, but its first particle system, is let go.
    static void cleanUpTrails(engine::GameObject& projectile);
};

// A hit object tagged "Destructible" is destroyed.
void destroyIfDestructible(const engine::Collision& collision);

} // namespace game
