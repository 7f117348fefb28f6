/*
 * Joins a collider to its engine's physics world while enabled, and gives its record back on
 * destruction.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The record outlives a disable, so this tests the world pointer rather than the active flag.
    if (slot_->world) slot_->world->releaseCollider(*this);
}

void Collider::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    v("layer", layer);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addCollider(*this);
}

void Collider::onDisable() {
    if (slot_->active) slot_->world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

} // namespace engine
