// A rigid body driven by the physics world (Unity's Rigidbody semantics). The colliders on its object
// and below it (down to the next body) are its shapes. A dynamic body writes its pose to its
// transform after every step; code that moves the transform teleports the body there. A kinematic
// body follows its transform's world pose every step and pushes dynamic bodies out of the way.
//
// Forces are gathered and applied at the next step: a ForceMode::Force acts for that one step and is
// then cleared, an Impulse or VelocityChange changes the velocity once. velocity() reads the state
// after the last step (or what setVelocity wrote since).
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime_state.h"
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class ForceMode {
    Force,          // newtons, over one step: dv = F / m * dt
    Acceleration,   // m/s², over one step, mass ignored: dv = a * dt
    Impulse,        // N·s, at once: dv = J / m
    VelocityChange, // m/s, at once, mass ignored
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;        // kg
    float drag = 0.1f;        // linear damping per second: v *= 1 - drag * dt each step
    float angularDrag = 0.1f; // the same for the spin
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    bool continuous = false; // swept collision for fast small bodies (projectiles)

    ~Rigidbody() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const { return angularVelocity_; } // rad/s, world axes
    void setAngularVelocity(const glm::vec3& w);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force); // body axes
    // Also turns the body: the force acts at a world point, off its centre of mass.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The object's world pose; setting it teleports the body (through its transform).
    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    // For kinematic bodies: where to be at the next step (the same as setting the transform).
    void movePosition(const glm::vec3& p) { setPosition(p); }
    void moveRotation(const glm::quat& q) { setRotation(q); }

    // Where the colliders put the mass (the object's origin until the body is in a world).
    glm::vec3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const { return sleeping_; }
    // Whether the body is part of a world right now (active, enabled, and the world has a service).
    bool inWorld() const { return slot_->active; }

private:
    friend class BulletPhysicsWorld;

    // Gathered since the last step, in world axes.
    struct Pending {
        glm::vec3 force{0.0f};          // N, for one step
        glm::vec3 linearDelta{0.0f};    // m/s at once (impulses already divided by the mass)
        glm::vec3 torque{0.0f};         // N·m, for one step
        glm::vec3 angularImpulse{0.0f}; // N·m·s, at once
        glm::vec3 angularDelta{0.0f};   // rad/s at once (velocity changes, accelerations times dt)
        bool velocitySet = false;
        bool angularVelocitySet = false;
        bool sleep = false;
        bool wake = false;
        // Asked of every body at every step, so it is inline.
        bool any() const {
            return velocitySet || angularVelocitySet || sleep || wake || force != glm::vec3(0.0f) ||
                   linearDelta != glm::vec3(0.0f) || torque != glm::vec3(0.0f) ||
                   angularImpulse != glm::vec3(0.0f) || angularDelta != glm::vec3(0.0f);
        }
    };

    // A copy starts at rest outside every world, as a freshly placed body would: velocity is state,
    // not a setting.
    RuntimeState<glm::vec3> velocity_;
    RuntimeState<glm::vec3> angularVelocity_;
    RuntimeState<bool> sleeping_;
    RuntimeState<glm::vec3> centerOfMass_; // in the object's rotated frame, world units
    RuntimeState<Pending> pending_;
    RuntimeState<PhysicsSlot> slot_;
};

} // namespace engine
