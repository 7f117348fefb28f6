/*
 * Makes, detaches and destroys the particle objects around one projectile. StartParticle clears
 * the hit flag and creates the body and flash; on a collision a script calls claim first, and only
 * if that succeeds spawnImpact and detachTrails. The member steps share the Inst references, while
 * payBodyHit and cleanUpTrails are static and work from what the projectile itself holds.
 * detachTrails has to come before payBodyHit, which destroys the projectile's remaining children.
 */
#include "game/weapons/effects/projectile_particles.h"

#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"
#include "game/weapons/bullet.h"

#include <string>

namespace game {

using namespace engine;

namespace {

void stopEmitting(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* fx = dynamic_cast<ParticleSystem*>(c.get())) fx->stop();
    for (const auto& child : object.children())
        stopEmitting(*child);
}

// A trail let go of keeps its last particles where they are and emits no more, so it fades out there
// before it is destroyed.
void letGo(GameObject& trail, double seconds) {
    // Taken off its parent first, so that a later destruction of the projectile's children no
    // longer reaches the trail.
    trail.setParent(nullptr, true);
    stopEmitting(trail);
    trail.engine().destroy(&trail, seconds);
}

// Looks at direct children only and returns the first match. A child already marked for
// destruction is passed over.
GameObject* childNamed(const GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children())
        if (child && !child->isDestroyPending() && child->name() == name) return child.get();
    return nullptr;
}

// The active particle systems below `object`, depth first from it, each with its object. Kept between
// hits, so that a warm game asks the heap for nothing here.
void collectSystems(GameObject& object, std::vector<GameObject*>& owners) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeSelf() || object.isDestroyPending()) return;
    // One entry per live system: an object with two particle systems is listed twice in a row.
    for (const auto& c : object.components())
        if (dynamic_cast<ParticleSystem*>(c.get()) && !c->isDestroyPending()) owners.push_back(&object);
    for (const auto& child : object.children())
        collectSystems(*child, owners);
}

} // namespace

void ProjectileParticles::templateFields(FieldVisitor& v) {
    v("impactParticle", impactParticle);
    v("projectileParticle", projectileParticle);
    v("muzzleParticle", muzzleParticle);
    v("trailParticles", trailParticles);
}

void ProjectileParticles::stateFields(FieldVisitor& v) {
    v("hasCollided", hasCollided);
    v("projectileParticleInst", projectileParticleInst);
    v("muzzleParticleInst", muzzleParticleInst);
    v("impactParticleInst", impactParticleInst);
}

void ProjectileParticles::StartParticle(GameObject& projectile) {
    Engine& engine = projectile.engine();
    const Transform& at = projectile.transform();
    // A pooled copy can come back with the flag still set from its last hit; claim would then
    // refuse every collision of the new launch.
    hasCollided = false;
    if (projectileParticle)
        projectileParticleInst =
            engine.instantiate(*projectileParticle, at.position(), at.rotation(), &projectile);
    // The flash belongs to this copy: launched again while its last flash lives, it shows none.
    if (!muzzleParticleInst && muzzleParticle) {
        // Created without a parent, unlike the body, so the flash stays at the launch point while
        // the projectile flies on.
        muzzleParticleInst = engine.instantiate(*muzzleParticle, at.position(), at.rotation());
        engine.destroy(muzzleParticleInst.get(), 1.5);
    }
}

bool ProjectileParticles::claim() {
    if (hasCollided) return false;
    hasCollided = true;
    return true;
}

void ProjectileParticles::spawnImpact(GameObject& projectile, const glm::vec3& impactUp) {
    if (!impactParticle) return;
    const glm::vec3 at = projectile.transform().position();
    // With `impactUp` (0, 1, 0) the effect is not turned at all; with (1, 0, 0) it is tipped by 90
    // degrees.
    impactParticleInst =
        projectile.engine().instantiate(*impactParticle, at, fromToRotation(glm::vec3(0, 1, 0), impactUp));
}

void ProjectileParticles::detachTrails(GameObject& projectile) {
    if (!projectileParticleInst) return;
    GameObject* body = childNamed(projectile, projectileParticleInst->name());
    if (!body) return;
    // The entries belong to the template, so each is matched by name to a direct child of this
    // copy's body.
    for (const auto& trail : trailParticles) {
        if (!trail) continue;
        // A trail the body does not hold is simply not there to let go of.
        if (GameObject* found = childNamed(*body, trail->name())) letGo(*found, 3.0);
    }
}

bool ProjectileParticles::payBodyHit(GameObject& projectile, const Collision& collision) {
    GameObject* managerObject = projectile.engine().findWithTag(tags::gameManage);
    if (!collision.transform || !collision.transform->gameObject().compareTag(tags::body)) return false;
    auto* shot = projectile.getComponent<bullet>();
    auto* manager = managerObject ? managerObject->getComponent<gameManage>() : nullptr;
    // Coins need both the manager and the bullet, but a body hit returns true even when nothing
    // was paid.
    if (manager && shot) manager->coinAdd(shot->scoreAtk);
    if (auto* collider = projectile.getComponent<Collider>()) collider->setEnabled(false);
    if (auto* body = projectile.getComponent<Rigidbody>()) body->useGravity = true;
    for (const auto& child : projectile.children())
        projectile.engine().destroy(child.get());
    return true;
}

void ProjectileParticles::cleanUpTrails(GameObject& projectile) {
    static std::vector<GameObject*> owners;
    owners.clear();
    // The list is complete before the first trail is let go, since letGo changes the child lists
    // this walk reads.
    collectSystems(projectile, owners);
    // For systems on the projectile, "Glow" and "SmokeTrail", index 0 is skipped, "Glow" fails the
    // name test and "SmokeTrail" is let go.
    for (size_t i = 1; i < owners.size(); ++i) {
        GameObject& owner = *owners[i];
        // The parent test also skips the second entry of an object listed twice, which the first
        // entry has already detached.
        if (owner.name().find("Trail") == std::string::npos || owner.parent() == nullptr) continue;
        letGo(owner, 2.0);
    }
}

void destroyIfDestructible(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tags::Destructible))
        collision.gameObject->engine().destroy(collision.gameObject);
}

} // namespace game
