// Joints: Bullet constraints built from the bodies' poses when the joint enters the world.
#include "engine/physics/bullet/bullet_world_impl.h"

namespace engine {

using namespace bullet;

// Gives the index into bodies, or -1 for a null pointer, a component in no world, or a record
// whose Bullet body is not built yet. buildJoint reads -1 as an end that is not ready.
int BulletPhysicsWorld::Impl::liveBodyOf(Rigidbody* rb) const {
    if (!rb || rb->slot_->world == nullptr || rb->slot_->index < 0) return -1;
    const BodyRec& b = bodies[size_t(rb->slot_->index)];
    return b.live && b.body ? rb->slot_->index : -1;
}

// Takes the constraint out of Bullet but keeps it in the record, so that prepare can add the same
// one again, rest pose included. The flag makes a repeated call do nothing.
void BulletPhysicsWorld::Impl::removeConstraint(JointRec& j) {
    if (j.inBullet) world.removeConstraint(j.constraint.get());
    j.inBullet = false;
}

// Resetting both ends to -1 makes a second call harmless and keeps prepare from adding the joint,
// since it asks for bodyA >= 0.
void BulletPhysicsWorld::Impl::unlinkJoint(int ji) {
    JointRec& j = joints[size_t(ji)];
    for (int bi : {j.bodyA, j.bodyB})
        if (bi >= 0) {
            auto& list = bodies[size_t(bi)].joints;
            list.erase(std::remove(list.begin(), list.end(), ji), list.end());
        }
    j.bodyA = j.bodyB = -1;
}

// btMatrix3x3 takes its elements row by row, so the axes are interleaved here to end up as
// columns.
btMatrix3x3 BulletPhysicsWorld::Impl::basisFromColumns(const glm::vec3& x, const glm::vec3& y,
                                                       const glm::vec3& z) {
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Expects a unit vector. Below 0.9 in x the cross product is at least sqrt(1 - 0.81) = 0.44 long,
// and with the y axis otherwise at least 0.9, so normalizing never divides by nearly zero.
glm::vec3 BulletPhysicsWorld::Impl::anyPerpendicular(const glm::vec3& v) {
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// The constraint from the bodies' present poses, which become the rest pose.
void BulletPhysicsWorld::Impl::buildJoint(int ji) {
    JointRec& j = joints[size_t(ji)];
    // Bullet holds a plain pointer to the constraint, so it must leave the world before reset()
    // destroys it.
    removeConstraint(j);
    j.constraint.reset();
    unlinkJoint(ji);
    Joint& joint = *j.joint;
    int ai = liveBodyOf(joint.body());
    Rigidbody* connected = joint.connectedBody.get();
    int bi = connected ? liveBodyOf(connected) : -1;
    // needsBuild is still true here, so prepare tries again each time while the joint is enabled.
    // A joint without a connected body passes with bi at -1.
    if (ai < 0 || (connected && bi < 0) || ai == bi) return; // waits for its bodies
    j.needsBuild = false;
    j.bodyA = ai;
    j.bodyB = bi;
    bodies[size_t(ai)].joints.push_back(ji);
    if (bi >= 0) bodies[size_t(bi)].joints.push_back(ji);

    BodyRec& A = bodies[size_t(ai)];
    btRigidBody& rbA = *A.body;
    btRigidBody& rbB = bi >= 0 ? *bodies[size_t(bi)].body : btTypedConstraint::getFixedBody();
    btTransform TA = rbA.getWorldTransform();
    // Without a connected body the identity makes frameB a frame in world space, held by Bullet's
    // fixed body.
    btTransform TB = bi >= 0 ? rbB.getWorldTransform() : btTransform::getIdentity();
    // The Bullet body's origin is its centre of mass, hence the subtraction: anchor (0, 1, 0) at
    // scale 2 with com (0, 0.5, 0) gives pivot (0, 1.5, 0).
    btVector3 pivot = toBt(joint.anchor * A.rb->transform().lossyScale() - A.com);

    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    if (auto* h = dynamic_cast<HingeJoint*>(&joint)) {
        // Bullet's hinge turns about its frame's z. An axis of (1, 0, 0) gives x = (0, 0, 1) and y
        // = (0, -1, 0), a right-handed basis.
        glm::vec3 z = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : glm::vec3(1, 0, 0);
        glm::vec3 x = anyPerpendicular(z);
        basis = basisFromColumns(x, glm::cross(z, x), z);
    } else if (auto* c = dynamic_cast<ConeTwistJoint*>(&joint)) {
        glm::vec3 x = glm::length(c->axis) > 1e-6f ? glm::normalize(c->axis) : glm::vec3(0, 1, 0);
        // Bullet twists about the frame's x; only the part of swingAxis square to it can serve as
        // y, and a parallel one leaves nothing, hence the fallback.
        glm::vec3 y = c->swingAxis - x * glm::dot(c->swingAxis, x);
        y = glm::length(y) > 1e-6f ? glm::normalize(y) : anyPerpendicular(x);
        basis = basisFromColumns(x, y, glm::cross(x, y));
    }
    btTransform frameA(basis, pivot);
    // Both frames name the same place in the world, so the joint starts with no error to correct.
    btTransform frameB = TB.inverse() * (TA * frameA);

    switch (joint.kind()) {
    case JointKind::Fixed:
        j.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
        break;
    case JointKind::Pin:
        j.constraint =
            std::make_unique<btPoint2PointConstraint>(rbA, rbB, frameA.getOrigin(), frameB.getOrigin());
        break;
    case JointKind::Hinge: {
        auto& h = static_cast<HingeJoint&>(joint);
        auto hinge = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB);
        // With this body as Bullet's first, its hinge angle is already this body's turn.
        j.angleSign = 1.0f;
        if (h.useLimits) hinge->setLimit(glm::radians(h.minAngle), glm::radians(h.maxAngle));
        j.constraint = std::move(hinge);
        break;
    }
    case JointKind::ConeTwist: {
        auto& c = static_cast<ConeTwistJoint&>(joint);
        auto cone = std::make_unique<btConeTwistConstraint>(rbA, rbB, frameA, frameB);
        // Bullet's first span is the swing about the frame's z (axis × swingAxis), the second about y.
        cone->setLimit(glm::radians(c.swingLimit2), glm::radians(c.swingLimit1), glm::radians(c.twistLimit));
        j.constraint = std::move(cone);
        break;
    }
    }
}

// Runs after the Bullet step and before the contacts are dispatched, so callbacks read this step's
// angles, in degrees. A hinge outside Bullet keeps its last angle.
void BulletPhysicsWorld::Impl::readHingeAngles() {
    for (auto& j : joints)
        if (j.live && j.inBullet && j.joint->kind() == JointKind::Hinge)
            static_cast<HingeJoint*>(j.joint)->angle_ =
                j.angleSign *
                glm::degrees(float(static_cast<btHingeConstraint*>(j.constraint.get())->getHingeAngle()));
}

// Only marks the joint; the next prepare builds the constraint, once both bodies are ready.
void BulletPhysicsWorld::addJoint(Joint& joint) {
    Impl& w = *impl_;
    Impl::claim(w.joints, w.freeJoints, joint, &JointRec::joint, *this).enabled = true;
    joint.slot_->active = true;
}

// The constraint stays in Bullet until the next prepare sees the flag; the record and its slot are
// kept.
void BulletPhysicsWorld::removeJoint(Joint& joint) {
    if (joint.slot_->index < 0) return;
    impl_->joints[size_t(joint.slot_->index)].enabled = false;
    joint.slot_->active = false;
}

// Unlike removeJoint this acts at once: the record is about to be given up, so neither Bullet nor
// the bodies' lists may still refer to it.
void BulletPhysicsWorld::releaseJoint(Joint& joint) {
    if (joint.slot_->index < 0) return;
    Impl& w = *impl_;
    int ji = joint.slot_->index;
    JointRec& r = w.joints[size_t(ji)];
    w.removeConstraint(r);
    w.unlinkJoint(ji);
    Impl::release(w.joints, w.freeJoints, joint);
}

} // namespace engine
