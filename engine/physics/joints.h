// Joints between two bodies, or between a body and a fixed point in the world, for the ragdoll. A
// joint sits on the object of one Rigidbody ("this body") and names the other in `connectedBody`
// (none: the world). The rest pose is the pose of both bodies when the joint enters the world; angles
// and limits are measured from it. Joined bodies pass through each other unless enableCollision.
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime_state.h"
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>

namespace engine {

class Rigidbody;

enum class JointKind { Fixed, Pin, Hinge, ConeTwist };

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody; // none: the world
    glm::vec3 anchor{0.0f};       // the pivot, in this object's local space
    bool enableCollision = false;

    ~Joint() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    virtual JointKind kind() const = 0;
    // The body on this joint's object.
    Rigidbody* body() const;

private:
    friend class BulletPhysicsWorld;
    RuntimeState<PhysicsSlot> slot_;
};

// Welds the two bodies together in their rest pose (or holds this body still in the world).
class FixedJoint final : public Joint {
    ENGINE_COMPONENT(FixedJoint)
public:
    JointKind kind() const override { return JointKind::Fixed; }
};

// Keeps the anchor on both sides in one place and lets the body turn freely about it.
class PinJoint final : public Joint {
    ENGINE_COMPONENT(PinJoint)
public:
    JointKind kind() const override { return JointKind::Pin; }
};

// A single axis of rotation (elbows, knees). The angle is this body's turn about `axis` (this body's
// local axes, right-hand rule) relative to the connected body, 0 in the rest pose.
class HingeJoint final : public Joint {
    ENGINE_COMPONENT(HingeJoint)
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float minAngle = 0.0f; // degrees
    float maxAngle = 0.0f;

    void fields(FieldVisitor& v) override;
    JointKind kind() const override { return JointKind::Hinge; }
    // Degrees, after the last step; 0 while the joint is outside the world.
    float angle() const { return angle_; }

private:
    friend class BulletPhysicsWorld;
    RuntimeState<float> angle_;
};

// A ball joint with a cone limit for the swing of `axis` and a limit for the twist about it
// (neck, shoulders, hips, waist). `swingAxis` picks how the cone is oriented when the two swing limits
// differ: swingLimit1 is the swing about it, swingLimit2 the swing about axis × swingAxis.
class ConeTwistJoint final : public Joint {
    ENGINE_COMPONENT(ConeTwistJoint)
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};      // the twist axis, this object's local space
    glm::vec3 swingAxis{1.0f, 0.0f, 0.0f}; // perpendicular to axis
    float swingLimit1 = 45.0f;             // degrees
    float swingLimit2 = 45.0f;
    float twistLimit = 45.0f; // ± degrees

    void fields(FieldVisitor& v) override;
    JointKind kind() const override { return JointKind::ConeTwist; }
};

} // namespace engine
