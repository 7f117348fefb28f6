// Rigid bodies: their shape and mass from their colliders, their settings, entering and leaving
// the simulation, and the poses and velocities that pass between them and their transforms.
#include "engine/physics/bullet/bullet_world_impl.h"

namespace engine {

using namespace bullet;

// The body's shape from its colliders: one shape straight on the body when it sits at the centre
// of mass unrotated, else a compound. Mass spreads over the colliders by volume.
void BulletPhysicsWorld::Impl::buildBodyShape(int bi) {
    BodyRec& b = bodies[size_t(bi)];
    b.needsShape = false;
    Rigidbody& rb = *b.rb;
    const Transform& bt = rb.transform();
    glm::vec3 bp = bt.position();
    glm::quat bq = bt.rotation();
    glm::quat bqInv = glm::inverse(bq);

    using Child = ShapeChild;
    std::vector<Child>& children = shapeChildren;
    children.clear();
    float totalVolume = 0;
    glm::vec3 com(0.0f);
    for (int ci : b.shapes) {
        ColliderRec& c = colliders[size_t(ci)];
        const Transform& ct = c.collider->transform();
        glm::quat rel = bqInv * ct.rotation();
        glm::vec3 pos = bqInv * (ct.position() - bp) + rel * c.offset;
        float v = volumeOf(*c.shape);
        children.push_back({pos, rel, v});
        totalVolume += v;
        com += pos * v;
    }
    if (!children.empty()) {
        com /= totalVolume;
        b.layer = colliders[size_t(b.shapes.front())].layer;
    }
    b.com = com;
    rb.centerOfMass_ = com;

    float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    if (children.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
        float i = mass * 0.1f;
        inertia = btVector3(i, i, i);
    } else if (children.size() == 1 &&
               glm::abs(glm::dot(children[0].rot, glm::quat(1, 0, 0, 0))) > 0.99999f) {
        shape = colliders[size_t(b.shapes[0])].shape.get();
        shape->calculateLocalInertia(mass, inertia);
    } else {
        b.compound = std::make_unique<btCompoundShape>(false, int(children.size()));
        glm::vec3 sum(0.0f);
        for (size_t k = 0; k < children.size(); ++k) {
            const Child& ch = children[k];
            btCollisionShape* cs = colliders[size_t(b.shapes[k])].shape.get();
            glm::vec3 d = ch.pos - com;
            b.compound->addChildShape(toBt(d, ch.rot), cs);
            float m = mass * ch.volume / totalVolume;
            btVector3 local;
            cs->calculateLocalInertia(m, local);
            glm::mat3 r = glm::mat3_cast(ch.rot);
            glm::mat3 li(0.0f);
            li[0][0] = local.x();
            li[1][1] = local.y();
            li[2][2] = local.z();
            glm::mat3 inWorld = r * li * glm::transpose(r);
            float dd = glm::dot(d, d);
            sum += glm::vec3(inWorld[0][0], inWorld[1][1], inWorld[2][2]) +
                   m * glm::vec3(dd - d.x * d.x, dd - d.y * d.y, dd - d.z * d.z);
        }
        shape = b.compound.get();
        inertia = toBt(sum);
    }

    // A body already in the world changes its shape where it is (a projectile's collider switched off
    // after a hit and on again at the next launch): taking it out and back costs a new broadphase
    // entry and the search for its neighbours. Its pairs drop the contact algorithms chosen for the
    // old shape, and the broadphase takes the new bounds.
    const bool inPlace = b.inBullet;
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kKindBody);
        b.body->setUserIndex2(bi);
        // Gravity is ours per body; no gyroscopic term, as game physics engines leave it out.
        b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        b.body->setSleepingThresholds(0.15f, 0.15f);
    } else {
        b.body->setCollisionShape(shape);
        // Cleaning walks every pair in the cache. A body out of the simulation has none to clean: it
        // left them all when its filter went to nothing, and that filter pairs it with nothing since.
        if (btBroadphaseProxy* proxy = b.body->getBroadphaseHandle(); proxy && inPlace && b.simulated)
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
    b.body->setWorldTransform(toBt(bp + bq * com, bq));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.stamp = chainStamp(rb.gameObject());
    if (inPlace) {
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
    } else {
        b.applied = BodySettings{};
    }
    b.applied.mass = -1; // forces the settings to be applied
    b.unitInertia = inertia / mass;
    // Joints hold frames relative to the old centre of mass.
    for (int ji : b.joints)
        joints[size_t(ji)].needsBuild = true;
}

void BulletPhysicsWorld::Impl::removeBody(BodyRec& b) {
    for (int ji : b.joints)
        removeConstraint(joints[size_t(ji)]);
    world.removeRigidBody(b.body.get());
    b.inBullet = false;
    b.simulated = false;
}

void BulletPhysicsWorld::Impl::addBody(BodyRec& b) {
    world.addRigidBody(b.body.get(), groupOf(b.layer), maskOf(b.layer));
    b.inBullet = true;
    b.simulated = true;
}

// Mass, damping, gravity and the kinematic, rotation and continuous flags, applied when changed.
void BulletPhysicsWorld::Impl::applyChangedSettings(BodyRec& b, const BodySettings& want) {
    const double dt = want.dt;
    btRigidBody& body = *b.body;
    bool kinematicChanged = want.isKinematic != b.applied.isKinematic || !b.inBullet;
    if (kinematicChanged && b.inBullet) removeBody(b);
    float mass = std::max(want.mass, 1e-4f);
    if (want.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia = b.unitInertia * mass;
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    body.setDamping(dampingFor(want.drag, dt), dampingFor(want.angularDrag, dt));
    body.setGravity(want.useGravity && !want.isKinematic ? toBt(gravity) : btVector3(0, 0, 0));
    body.setAngularFactor(want.freezeRotation ? 0.0f : 1.0f);
    if (want.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    if (want.continuous) {
        btVector3 center;
        btScalar radius;
        body.getCollisionShape()->getBoundingSphere(center, radius);
        // Sweep a sphere a little smaller than the shape once a step moves it farther than its own
        // radius; slower than that, the discrete contacts catch it before it gets through.
        body.setCcdMotionThreshold(radius);
        body.setCcdSweptSphereRadius(radius * 0.9f);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    if (kinematicChanged) {
        addBody(b);
        if (want.isKinematic)
            body.forceActivationState(DISABLE_DEACTIVATION);
        else
            body.forceActivationState(ACTIVE_TAG);
    }
    b.applied = want;
}

void BulletPhysicsWorld::Impl::setSimulated(BodyRec& b, bool on) {
    if (!b.body || b.simulated == on) return;
    btRigidBody& body = *b.body;
    if (on) {
        setFilter(&body, groupOf(b.layer), maskOf(b.layer));
        b.stamp = 0; // take the transform's pose, wherever the object was parked
        body.forceActivationState(b.applied.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.simulated = true;
        syncBodyPose(b);
        rejoinBroadphase(&body);
        for (int ji : b.joints)
            joints[size_t(ji)].needsBuild |= !joints[size_t(ji)].constraint;
    } else {
        for (int ji : b.joints)
            removeConstraint(joints[size_t(ji)]);
        setFilter(&body, 0, 0);
        body.forceActivationState(DISABLE_SIMULATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.rb->pending_ = {};
        b.simulated = false;
    }
}

void BulletPhysicsWorld::Impl::objectPose(const BodyRec& b, glm::vec3& p, glm::quat& q) const {
    const btTransform& t = b.body->getWorldTransform();
    q = toGlm(t.getRotation());
    p = toGlm(t.getOrigin()) - q * b.com;
}

// Kinematic bodies follow their transform; a dynamic one whose transform was moved by code
// jumps there (a pool parking a projectile).
void BulletPhysicsWorld::Impl::syncMovedBodyPose(BodyRec& b, uint64_t stamp) {
    b.stamp = stamp;
    const Transform& t = b.rb->transform();
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    btTransform target = toBt(p + q * b.com, q);
    btRigidBody& body = *b.body;
    if (b.applied.isKinematic) {
        body.setWorldTransform(target); // the step derives the body's velocity from the move
    } else {
        glm::vec3 cp;
        glm::quat cq;
        objectPose(b, cp, cq);
        if (glm::all(glm::lessThan(glm::abs(cp - p), glm::vec3(1e-5f))) &&
            std::abs(glm::dot(cq, q)) > 0.9999999f)
            return;
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        body.activate(true);
    }
    world.updateSingleAabb(&body);
}

void BulletPhysicsWorld::Impl::applyPending(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    Rigidbody::Pending& p = rb.pending_;
    btRigidBody& body = *b.body;
    if (!b.applied.isKinematic) {
        if (p.wake) body.activate(true);
        if (p.velocitySet) body.setLinearVelocity(toBt(rb.velocity_));
        if (p.angularVelocitySet && !b.applied.freezeRotation)
            body.setAngularVelocity(toBt(rb.angularVelocity_));
        if (p.linearDelta != glm::vec3(0.0f))
            body.setLinearVelocity(body.getLinearVelocity() + toBt(p.linearDelta));
        if (!b.applied.freezeRotation) {
            btVector3 w = body.getAngularVelocity() + toBt(p.angularDelta);
            if (p.angularImpulse != glm::vec3(0.0f))
                w += body.getInvInertiaTensorWorld() * toBt(p.angularImpulse);
            body.setAngularVelocity(w);
        }
        if (p.force != glm::vec3(0.0f)) body.applyCentralForce(toBt(p.force));
        if (p.torque != glm::vec3(0.0f)) body.applyTorque(toBt(p.torque));
        if (p.sleep) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setActivationState(ISLAND_SLEEPING);
        }
    }
    p = {};
}

void BulletPhysicsWorld::Impl::writeBack() {
    for (auto& b : bodies) {
        if (!b.live || !b.simulated) continue;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.rb;
        if (b.applied.isKinematic) {
            // What the step derived from the move, for the contacts' relative velocity.
            b.preVelocity = toGlm(body.getLinearVelocity());
            b.preSpin = toGlm(body.getAngularVelocity());
            continue;
        }
        bool active = body.isActive();
        rb.sleeping_ = !active;
        rb.velocity_ = toGlm(body.getLinearVelocity());
        rb.angularVelocity_ = toGlm(body.getAngularVelocity());
        if (!active) continue;
        glm::vec3 p;
        glm::quat q;
        objectPose(b, p, q);
        rb.transform().setPositionAndRotation(p, q);
    }
    // A body below another body saw its chain change with the parent's write: re-stamp them all.
    for (auto& b : bodies)
        if (b.live && b.simulated && !b.applied.isKinematic && b.body->isActive())
            b.stamp = chainStamp(b.rb->gameObject());
}

void BulletPhysicsWorld::addRigidbody(Rigidbody& rb) {
    Impl& w = *impl_;
    const bool first = rb.slot_->index < 0;
    BodyRec& b = Impl::claim(w.bodies, w.freeBodies, rb, &BodyRec::rb, *this);
    if (first) w.rescanColliders = true; // colliders below it may have been static until now
    b.enabled = true;
    rb.slot_->active = true;
    for (int ci : b.shapes)
        w.colliders[size_t(ci)].dirty = true;
    w.structureDirty = true;
}

void BulletPhysicsWorld::removeRigidbody(Rigidbody& rb) {
    if (rb.slot_->index < 0) return;
    Impl& w = *impl_;
    w.bodies[size_t(rb.slot_->index)].enabled = false;
    rb.slot_->active = false;
    rb.pending_ = {};
    w.structureDirty = true;
}

void BulletPhysicsWorld::releaseRigidbody(Rigidbody& rb) {
    if (rb.slot_->index < 0) return;
    Impl& w = *impl_;
    int bi = rb.slot_->index;
    BodyRec& b = w.bodies[size_t(bi)];
    for (int ji : std::vector<int>(b.joints)) {
        JointRec& j = w.joints[size_t(ji)];
        w.removeConstraint(j);
        j.constraint.reset();
        w.unlinkJoint(ji);
        j.needsBuild = true;
    }
    if (b.inBullet) w.world.removeRigidBody(b.body.get());
    for (int ci : b.shapes) {
        w.colliders[size_t(ci)].body = -1;
        w.colliders[size_t(ci)].dirty = true;
    }
    for (size_t ci = 0; ci < w.colliders.size(); ++ci) {
        ColliderRec& c = w.colliders[ci];
        if (c.live && c.follow == bi) {
            w.removeOwnObject(c);
            c.follow = -1;
            c.dirty = true;
        }
    }
    Impl::release(w.bodies, w.freeBodies, rb);
    w.structureDirty = true;
}

} // namespace engine
