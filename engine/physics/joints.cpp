/*
 * Connects joints to the physics world through enable, disable and destruction, and lists their
 * fields for visitors.
 */
#include "engine/physics/joints.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::~Joint() {
    // Disabling keeps the record, so only destruction hands it back; a joint that never got one
    // has no world here.
    if (slot_->world) slot_->world->releaseJoint(*this);
}

void Joint::fields(FieldVisitor& v) {
    v("connectedBody", connectedBody);
    v("anchor", anchor);
    v("enableCollision", enableCollision);
}

void Joint::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addJoint(*this);
}

void Joint::onDisable() {
    if (slot_->active) slot_->world->removeJoint(*this);
}

Rigidbody* Joint::body() const {
    // Searches this joint's own object, unlike a collider, which also looks at its parents.
    return getComponent<Rigidbody>();
}

void HingeJoint::fields(FieldVisitor& v) {
    Joint::fields(v);
    v("axis", axis);
    v("useLimits", useLimits);
    v("minAngle", minAngle);
    v("maxAngle", maxAngle);
}

void ConeTwistJoint::fields(FieldVisitor& v) {
    Joint::fields(v);
    v("axis", axis);
    v("swingAxis", swingAxis);
    v("swingLimit1", swingLimit1);
    v("swingLimit2", swingLimit2);
    v("twistLimit", twistLimit);
}

} // namespace engine
