/*
 * Turns calls on a body into requests that wait for the physics world. Velocity setters and force
 * calls change only the cached velocities and the pending record, and nearly all of them also ask
 * for a wake; pose calls go straight to the transform instead. Enabling, disabling and destroying
 * the component add it to the world, remove it and release its slot.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Tests world rather than active, since a disabled body may still hold a slot that has to be
    // given back.
    if (slot_->world) slot_->world->releaseRigidbody(*this);
}

void Rigidbody::fields(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezeRotation", freezeRotation);
    v("continuous", continuous);
    v("velocity", velocity_);
    v("angularVelocity", angularVelocity_);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (slot_->active) slot_->world->removeRigidbody(*this);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    // The flag carries the request: a velocity set to zero could not be told from no request by
    // its value.
    pending_->velocitySet = true;
    pending_->wake = true;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    pending_->angularVelocitySet = true;
    pending_->wake = true;
}

void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
    if (f == glm::vec3(0.0f)) return;
    switch (mode) {
    case ForceMode::Force:
        pending_->force += f;
        break;
    case ForceMode::Acceleration:
        // Kept as a force: mass 2 and acceleration 3 queue 6 N, using the mass at the time of the
        // call.
        pending_->force += f * mass;
        break;
    case ForceMode::Impulse:
        // An impulse of 10 on mass 2 adds 5 m/s; a mass of zero or less adds nothing instead of
        // dividing by it.
        pending_->linearDelta += mass > 0.0f ? f / mass : glm::vec3(0.0f);
        break;
    case ForceMode::VelocityChange:
        pending_->linearDelta += f;
        break;
    }
    pending_->wake = true;
}

void Rigidbody::addRelativeForce(const glm::vec3& f, ForceMode mode) {
    addForce(rotation() * f, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
    // Also raises the wake flag, which the mass-free branch below does not set itself.
    addForce(f, mode);
    glm::vec3 arm = point - worldCenterOfMass();
    glm::vec3 torque = glm::cross(arm, f);
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        addTorque(torque, mode);
    } else if (torque != glm::vec3(0.0f)) {
        // Mass-free modes: the turn a unit mass would get, as for the push itself.
        pending_->angularImpulse +=
            torque * mass * (mode == ForceMode::Acceleration ? float(engine().fixedDeltaTime()) : 1.0f);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // The stored offset is already in world units, so it is rotated but not scaled.
    return position() + rotation() * centerOfMass_.get();
}

void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) {
    if (t == glm::vec3(0.0f)) return;
    switch (mode) {
    case ForceMode::Force:
        pending_->torque += t;
        break;
    // Mass-free modes change the spin directly, whatever the inertia.
    case ForceMode::Acceleration:
        // Multiplied by the step now because angularDelta is applied at once: 10 rad/s² over a
        // 0.02 s step adds 0.2 rad/s.
        pending_->angularDelta += t * float(engine().fixedDeltaTime());
        break;
    case ForceMode::Impulse:
        pending_->angularImpulse += t;
        break;
    case ForceMode::VelocityChange:
        pending_->angularDelta += t;
        break;
    }
    pending_->wake = true;
}

void Rigidbody::addRelativeTorque(const glm::vec3& t, ForceMode mode) {
    addTorque(rotation() * t, mode);
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}
glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
}
void Rigidbody::setRotation(const glm::quat& q) {
    transform().setRotation(q);
}

void Rigidbody::sleep() {
    pending_->sleep = true;
    // Each of sleep() and wakeUp() clears the other's request, so the later of the two wins.
    pending_->wake = false;
}

void Rigidbody::wakeUp() {
    pending_->wake = true;
    pending_->sleep = false;
}

} // namespace engine
