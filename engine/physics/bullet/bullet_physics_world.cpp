// The service: the step (bring components into Bullet, step it, write back, report contacts),
// raycasts, gravity and layers.
#include "engine/physics/bullet/bullet_world_impl.h"

#include "engine/core/log.h"
#include "engine/physics/bullet/bullet_allocator.h"

#include <chrono>

namespace engine {

using namespace bullet;

BulletPhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    sphereContacts.registerWith(dispatcher);
    // Bullet's broadphase fattens a moving body's bounds by 5 cm so that it need not refile it every
    // step. Our movers are projectiles that leave any such margin each step anyway, while the fat
    // bounds pair them with everything they pass and give every sweep more candidates to test: 5 mm
    // costs a tenth less per step in the peer scene. The setting is Bullet's, for all worlds alike.
    gDbvtMargin = 0.005f;
    for (int& m : layerMask)
        m = kDefaultLayerMask;
    world.setGravity(toBt(gravity));
    // Sleeping and static objects keep their bounds: resting projectiles cost nothing per step.
    world.setForceUpdateAllAabbs(false);
    touches.reserve(256);
    previousPairs.reserve(256);
    currentPairs.reserve(256);
    fresh.reserve(64);
}

BulletPhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j.inBullet) world.removeConstraint(j.constraint.get());
    for (auto& b : bodies)
        if (b.inBullet) world.removeRigidBody(b.body.get());
    for (auto& c : colliders)
        if (c.objectInBullet) world.removeCollisionObject(c.object.get());
}

void BulletPhysicsWorld::Impl::setFilter(btCollisionObject* object, int group, int mask) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    if (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask) return;
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    if (group == 0)
        broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
}

// left must be moved away and back to find its neighbours again.
void BulletPhysicsWorld::Impl::rejoinBroadphase(btCollisionObject* object) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    btVector3 far(1e6f, 1e6f, 1e6f);
    broadphase.setAabb(proxy, far, far + btVector3(1, 1, 1), &dispatcher);
    world.updateSingleAabb(object);
}

void BulletPhysicsWorld::Impl::prepare(double dt) {
    for (auto& c : colliders) {
        if (!c.live || !c.enabled || c.dirty) continue;
        const Collider& col = *c.collider;
        // A scale change (a growing beam) rebuilds the shape like any other change of geometry.
        if (col.isTrigger != c.trigger || col.layer != c.layer || col.geometry() != c.geometry ||
            scaleOf(col) != c.scale) {
            c.dirty = true;
            structureDirty = true;
        }
    }
    if (structureDirty) {
        structureDirty = false;
        if (rescanColliders) {
            rescanColliders = false;
            for (auto& c : colliders)
                if (c.live) c.dirty = true;
        }
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].live && colliders[i].dirty) placeCollider(int(i));
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = bodies[i];
        if (!b.live) continue;
        if (!b.enabled) {
            setSimulated(b, false);
            continue;
        }
        if (b.needsShape || !b.body) {
            buildBodyShape(int(i));
        }
        applySettings(b, dt);
        if (!b.simulated) setSimulated(b, true);
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        JointRec& j = joints[i];
        if (!j.live) continue;
        if (j.enabled && j.needsBuild) buildJoint(int(i));
        bool want = j.enabled && j.constraint && j.bodyA >= 0 && bodies[size_t(j.bodyA)].simulated &&
                    (j.bodyB < 0 || bodies[size_t(j.bodyB)].simulated);
        if (want && !j.inBullet) {
            world.addConstraint(j.constraint.get(), !j.joint->enableCollision);
            j.inBullet = true;
        } else if (!want && j.inBullet) {
            removeConstraint(j);
        }
    }
    graveyard.clear();
    for (auto& b : bodies)
        if (b.live && b.simulated) syncBodyPose(b);
    for (auto& c : colliders) {
        if (!c.live || !c.objectActive) continue;
        uint64_t stamp = chainStamp(c.collider->gameObject());
        if (stamp == c.stamp) continue;
        c.stamp = stamp;
        c.object->setWorldTransform(colliderWorldTransform(c));
        world.updateSingleAabb(c.object.get());
        // A static collider that moved may have been put below a body: it joins it at the next step.
        if (!c.trigger && owningBody(*c.collider) >= 0) {
            c.dirty = true;
            structureDirty = true;
        }
    }
}

void BulletPhysicsWorld::Impl::step(double dt) {
    auto t0 = std::chrono::steady_clock::now();
    prepare(dt);
    for (auto& b : bodies) {
        if (!b.live || !b.simulated) continue;
        if (b.rb->pending_->any()) applyPending(b);
        btRigidBody& body = *b.body;
        b.preVelocity = toGlm(body.getLinearVelocity());
        b.preSpin = toGlm(body.getAngularVelocity());
        b.preCom = toGlm(body.getWorldTransform().getOrigin());
    }
    auto t1 = std::chrono::steady_clock::now();
    world.stepSimulation(btScalar(dt), 0, btScalar(dt));
    auto t2 = std::chrono::steady_clock::now();
    ++steps;
    writeBack();
    readHingeAngles();
    collectContacts(float(dt));
    dispatchContacts();
    auto t3 = std::chrono::steady_clock::now();
    timing.bulletSeconds = std::chrono::duration<double>(t2 - t1).count();
    timing.totalSeconds = std::chrono::duration<double>(t3 - t0).count();
}

// --- The service --------------------------------------------------------------------------------

BulletPhysicsWorld::BulletPhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    // Components enabled before the world existed found no service to join: they join now.
    engine.forEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->slot_->world) addRigidbody(*rb);
                if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->slot_->world)
                    addCollider(*col);
                if (auto* j = dynamic_cast<Joint*>(c.get()); j && !j->slot_->world) addJoint(*j);
            }
        },
        false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Components that outlive the world must not call back into it.
    for (auto& b : impl_->bodies)
        if (b.live) b.rb->slot_->clear();
    for (auto& c : impl_->colliders)
        if (c.live) c.collider->slot_->clear();
    for (auto& j : impl_->joints)
        if (j.live) j.joint->slot_->clear();
}

BulletPhysicsWorld& BulletPhysicsWorld::install(Engine& engine) {
    auto world = std::make_unique<BulletPhysicsWorld>(engine);
    BulletPhysicsWorld& ref = *world;
    engine.addService(std::move(world));
    return ref;
}

void BulletPhysicsWorld::fixedStep(double dt) {
    impl_->step(dt);
}

bool BulletPhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, QueryTriggers triggers) {
    Impl& w = *impl_;
    w.prepare(w.engine.fixedDeltaTime());
    float length = std::min(maxDistance, 1.0e4f);
    if (!(length > 0)) return false;
    glm::vec3 dir = glm::normalize(ray.direction);
    btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * length);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        bool withTriggers = false;
        int child = -1;
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return withTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } cb(from, to);
    cb.withTriggers = triggers == QueryTriggers::Collide;
    // Every layer's rays but the ignore-raycast layer's; objects parked while disabled have no group
    // and so are never hit.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = ~int(1u << uint32_t(kIgnoreRaycastLayer));
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    int ci = w.colliderAt(cb.m_collisionObject, cb.child);
    if (ci < 0) return false;
    hit.collider = w.colliders[size_t(ci)].collider;
    hit.rigidbody = w.bodyOfCollider(*hit.collider);
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

glm::vec3 BulletPhysicsWorld::gravity() const {
    return impl_->gravity;
}

void BulletPhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        if (b.live) b.applied.mass = -1; // re-applied at the next step
}

void BulletPhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::warning("ignoreLayerCollision: layers must be 0.." + std::to_string(kLayerCount - 1));
        return;
    }
    Impl& w = *impl_;
    auto set = [&](int x, int y) {
        if (ignore)
            w.layerMask[x] &= ~int(1u << uint32_t(y));
        else
            w.layerMask[x] |= int(1u << uint32_t(y));
    };
    set(a, b);
    set(b, a);
    // Objects already in the world take the new masks.
    for (auto& body : w.bodies)
        if (body.live && body.simulated)
            w.setFilter(body.body.get(), w.groupOf(body.layer), w.maskOf(body.layer));
    for (auto& c : w.colliders)
        if (c.live && c.objectActive) w.setFilter(c.object.get(), w.groupOf(c.layer), w.maskOf(c.layer));
}

bool BulletPhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (impl_->layerMask[a] & int(1u << uint32_t(b))) != 0;
}

uint64_t BulletPhysicsWorld::stepCount() const {
    return impl_->steps;
}

BulletPhysicsWorld::StepTiming BulletPhysicsWorld::lastStepTiming() const {
    return impl_->timing;
}

int BulletPhysicsWorld::collisionObjectCount() const {
    return impl_->world.getNumCollisionObjects();
}

BulletPhysicsWorld::SweepCounts BulletPhysicsWorld::sweepCounts() const {
    const bullet::DynamicsWorld::SweepCounts counts = impl_->world.sweepCounts();
    return {counts.made, counts.skipped};
}

BulletPhysicsWorld::AllocationCounts BulletPhysicsWorld::bulletAllocations() {
    const AllocatorCounts counts = allocatorCounts();
    return {counts.requests, counts.fromHeap};
}

} // namespace engine
