#include "engine/physics/bullet/bullet_physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// --- Bullet's allocator: pooled small blocks, counted ------------------------------------------
//
// Bullet allocates and frees broadphase nodes as bodies wake, sleep and move between its trees (about
// two per launched projectile). Small blocks go back to a free list of their size class instead of
// the system, so a warm world asks the heap for nothing; the counters show both figures.

std::atomic<uint64_t> g_bulletRequests{0};
std::atomic<uint64_t> g_bulletFresh{0};

constexpr size_t kGrain = 16;
constexpr size_t kPooledMax = 512;
constexpr size_t kClasses = kPooledMax / kGrain;
// Every block starts with its size class, padded to keep Bullet's own alignment work simple.
constexpr size_t kHeader = 16;

struct FreeBlock {
    FreeBlock* next;
};
std::mutex g_poolMutex;
FreeBlock* g_freeLists[kClasses + 1] = {};

void* pooledAlloc(size_t size) {
    g_bulletRequests.fetch_add(1, std::memory_order_relaxed);
    size_t cls = size <= kPooledMax ? (size + kGrain - 1) / kGrain : 0; // 0: not pooled
    if (cls) {
        std::lock_guard<std::mutex> lock(g_poolMutex);
        if (FreeBlock* b = g_freeLists[cls]) {
            g_freeLists[cls] = b->next;
            return b;
        }
    }
    g_bulletFresh.fetch_add(1, std::memory_order_relaxed);
    size_t bytes = kHeader + (cls ? cls * kGrain : size);
    auto* raw = static_cast<unsigned char*>(std::malloc(bytes));
    if (!raw) return nullptr;
    *reinterpret_cast<size_t*>(raw) = cls;
    return raw + kHeader;
}

void pooledFree(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    size_t cls = *reinterpret_cast<size_t*>(raw);
    if (cls == 0) {
        std::free(raw);
        return;
    }
    std::lock_guard<std::mutex> lock(g_poolMutex);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_freeLists[cls];
    g_freeLists[cls] = b;
}

// Installed while the program starts, before any world exists: every block Bullet frees through the
// hook was allocated through it.
[[maybe_unused]] const bool g_allocatorInstalled = [] {
    btAlignedAllocSetCustom(pooledAlloc, pooledFree);
    return true;
}();

// --- Conversions ----------------------------------------------------------------------------------

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform toBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(toBt(q), toBt(p));
}

uint64_t packId(ObjectId id) {
    return (uint64_t(id.generation) << 32) | id.index;
}

// A fingerprint of a transform and its ancestors: it changes whenever any local pose on the chain
// changes or the chain itself does (reparenting), so unchanged objects cost no pose maths.
uint64_t chainStamp(const GameObject& object) {
    uint64_t h = 1469598103934665603ull;
    for (const GameObject* o = &object; o; o = o->parent()) {
        h = (h ^ o->transform().version()) * 1099511628211ull;
        h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(o))) * 1099511628211ull;
    }
    return h;
}

// Bullet's damping multiplies the velocity by (1 - d)^dt; ours by 1 - drag * dt per step.
btScalar dampingFor(float drag, double dt) {
    if (drag <= 0.0f || dt <= 0) return 0;
    double keep = 1.0 - double(drag) * dt;
    if (keep <= 0) return 1;
    return btScalar(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// Unity's contact offset: shapes closer than this count as touching.
constexpr float kContactOffset = 0.01f;
constexpr int kKindBody = 1;
constexpr int kKindCollider = 2;
constexpr int kDefaultLayerMask = -1;

struct BodySettings {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false, freezeRotation = false, continuous = false;
    double dt = 0;
    bool operator==(const BodySettings&) const = default;
};

} // namespace

// --- Records ----------------------------------------------------------------------------------------

struct BodyRec {
    Rigidbody* rb = nullptr;
    ObjectId id;
    bool live = false;
    bool enabled = false;   // the component wants to be in the world
    bool simulated = false; // its Bullet body takes part (filters on, simulation on)
    bool needsShape = true; // colliders joined or left: rebuild shape and mass
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<int> shapes; // collider records, in compound child order
    glm::vec3 com{0.0f};     // centre of mass, in the object's rotated frame, world units
    BodySettings applied;
    int layer = 0;
    uint64_t stamp = 0;
    bool inBullet = false; // added to the dynamics world
    glm::vec3 preVelocity{0.0f}, preSpin{0.0f}, preCom{0.0f};
    std::vector<int> joints;
    btVector3 unitInertia{1, 1, 1}; // the inertia for one kilogram of this shape
};

struct ColliderRec {
    Collider* collider = nullptr;
    ObjectId id;
    bool live = false;
    bool enabled = false;
    bool dirty = true; // placement must be worked out again
    int body = -1;     // body whose compound holds it (solid colliders on a body)
    int follow = -1;   // body a trigger follows
    ColliderGeometry geometry;
    glm::vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // own object: static colliders and triggers
    bool objectInBullet = false;
    bool objectActive = false;
    uint64_t stamp = 0;
    glm::vec3 offset{0.0f}; // shape centre in the collider's object frame, world units
};

struct JointRec {
    Joint* joint = nullptr;
    ObjectId id;
    bool live = false;
    bool enabled = false;
    int bodyA = -1, bodyB = -1; // B: -1 for the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool inBullet = false;
    bool needsBuild = true;
    float angleSign = 1.0f;
};

struct TouchEntry {
    uint64_t keyA = 0, keyB = 0; // packed ids, keyA < keyB
    int a = -1, b = -1;          // collider records as found in the manifold (a on body 0)
    bool touching = false;
    bool trigger = false;
    int count = 0;
    btVector3 onA[Collision::kMaxContacts];
    btVector3 onB[Collision::kMaxContacts];
    btVector3 normalOnB[Collision::kMaxContacts];
    float distance[Collision::kMaxContacts];
};

struct BulletPhysicsWorld::Impl {
    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int layerMask[kLayerCount];
    uint64_t steps = 0;
    StepTiming timing;

    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<JointRec> joints;
    std::vector<int> freeJoints;
    bool structureDirty = true;
    bool rescanColliders = false;

    std::vector<std::unique_ptr<btCollisionShape>> graveyard; // shapes Bullet may still point at

    std::vector<TouchEntry> touches;
    std::vector<std::pair<uint64_t, uint64_t>> previousPairs, currentPairs;
    std::vector<int> fresh;

    explicit Impl(Engine& e) : engine(e) {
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

    ~Impl() {
        for (auto& j : joints)
            if (j.inBullet) world.removeConstraint(j.constraint.get());
        for (auto& b : bodies)
            if (b.inBullet) world.removeRigidBody(b.body.get());
        for (auto& c : colliders)
            if (c.objectInBullet) world.removeCollisionObject(c.object.get());
    }

    // --- Placement and building -----------------------------------------------------------------

    template <class Rec> static int allocate(std::vector<Rec>& recs, std::vector<int>& free) {
        if (!free.empty()) {
            int i = free.back();
            free.pop_back();
            return i;
        }
        recs.emplace_back();
        return int(recs.size()) - 1;
    }

    // A component keeps its record from its first add until it is released, so that disabling and
    // enabling it again keeps its Bullet objects. `owner` is the record's pointer back to it.
    template <class Rec, class Component>
    static Rec& claim(std::vector<Rec>& recs, std::vector<int>& free, Component& c, Component* Rec::*owner,
                      PhysicsWorld& world) {
        if (c.slot_.index < 0) {
            const int i = allocate(recs, free);
            Rec& r = recs[size_t(i)];
            r = Rec{};
            r.*owner = &c;
            r.id = c.id();
            r.live = true;
            c.slot_.world = &world;
            c.slot_.index = i;
        }
        return recs[size_t(c.slot_.index)];
    }

    // Once its Bullet objects are gone: the record goes back to the free list.
    template <class Rec, class Component>
    static void release(std::vector<Rec>& recs, std::vector<int>& free, Component& c) {
        const int i = c.slot_.index;
        recs[size_t(i)] = Rec{};
        free.push_back(i);
        c.slot_.clear();
    }

    void setFilter(btCollisionObject* object, int group, int mask) {
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy) return;
        if (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask) return;
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        if (group == 0)
            broadphase.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
    }

    // The broadphase pairs a proxy only when its bounds move; one that returns to the world where it
    // left must be moved away and back to find its neighbours again.
    void rejoinBroadphase(btCollisionObject* object) {
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy) return;
        btVector3 far(1e6f, 1e6f, 1e6f);
        broadphase.setAabb(proxy, far, far + btVector3(1, 1, 1), &dispatcher);
        world.updateSingleAabb(object);
    }

    int groupOf(int layer) const { return int(1u << uint32_t(layer & 31)); }
    int maskOf(int layer) const { return layerMask[layer & 31]; }

    glm::vec3 scaleOf(const Collider& c) const { return c.transform().lossyScale(); }

    // A shape for one collider, sized by its object's world scale; `offset` gets its centre.
    static std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& g, const glm::vec3& scale,
                                                       glm::vec3& offset) {
        glm::vec3 s = glm::abs(scale);
        offset = g.center * scale;
        switch (g.shape) {
        case ColliderShape::Box: {
            glm::vec3 half = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec3(1e-4f));
            return std::make_unique<btBoxShape>(toBt(half));
        }
        case ColliderShape::Sphere: {
            float r = std::max(std::abs(g.size.x) * std::max({s.x, s.y, s.z}), 1e-4f);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(int(g.size.z), 0, 2);
            float along = s[axis];
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::abs(g.size.x) * across, 1e-4f);
            float h = std::max(std::abs(g.size.y) * along - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        }
        return std::make_unique<btSphereShape>(0.5f);
    }

    static float volumeOf(const btCollisionShape& shape) {
        btVector3 mn, mx;
        shape.getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 d = mx - mn;
        return std::max(d.x() * d.y() * d.z(), 1e-9f);
    }

    // The body a collider moves with: the nearest Rigidbody on its object or above it that is in
    // this world and enabled.
    int owningBody(const Collider& c) const {
        Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
        if (!rb || rb->slot_.world == nullptr || rb->slot_.index < 0) return -1;
        const BodyRec& rec = bodies[size_t(rb->slot_.index)];
        return rec.live && rec.enabled ? rb->slot_.index : -1;
    }

    void detachFromBody(int ci) {
        ColliderRec& c = colliders[size_t(ci)];
        if (c.body >= 0) {
            BodyRec& b = bodies[size_t(c.body)];
            b.shapes.erase(std::remove(b.shapes.begin(), b.shapes.end(), ci), b.shapes.end());
            b.needsShape = true;
        }
        c.body = -1;
    }

    void removeOwnObject(ColliderRec& c) {
        if (c.objectInBullet) world.removeCollisionObject(c.object.get());
        c.objectInBullet = false;
        c.objectActive = false;
        c.object.reset();
    }

    void placeCollider(int ci) {
        ColliderRec& c = colliders[size_t(ci)];
        c.dirty = false;
        if (!c.enabled) {
            // Leave the world but keep what was built: a pooled object that comes back in the same
            // place costs nothing. Only a collider switched off on a live body leaves its compound.
            if (c.body >= 0 && bodies[size_t(c.body)].enabled) detachFromBody(ci);
            if (c.object && c.objectActive) {
                setFilter(c.object.get(), 0, 0);
                c.objectActive = false;
            }
            return;
        }
        Collider& col = *c.collider;
        ColliderGeometry g = col.geometry();
        glm::vec3 scale = scaleOf(col);
        bool shapeChanged = !c.shape || g != c.geometry || scale != c.scale;
        int owner = owningBody(col);
        bool trigger = col.isTrigger;
        // Solid colliders on a body live in its compound; everything else has an object of its own.
        int wantBody = (owner >= 0 && !trigger) ? owner : -1;
        bool wantObject = owner < 0 || trigger;
        int wantFollow = trigger ? owner : -1;

        if (c.body >= 0 && (c.body != wantBody || shapeChanged || c.layer != col.layer)) detachFromBody(ci);
        if (c.object && (shapeChanged || trigger != c.trigger || !wantObject || c.follow != wantFollow ||
                         c.layer != col.layer))
            removeOwnObject(c);
        if (shapeChanged) {
            if (c.shape) graveyard.push_back(std::move(c.shape));
            c.shape = makeShape(g, scale, c.offset);
            c.geometry = g;
            c.scale = scale;
        }
        c.trigger = trigger;
        c.layer = col.layer;
        c.follow = wantFollow;

        if (wantBody >= 0 && c.body != wantBody) {
            c.body = wantBody;
            bodies[size_t(wantBody)].shapes.push_back(ci);
            bodies[size_t(wantBody)].needsShape = true;
        }
        if (!wantObject) return;
        if (!c.object) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape.get());
            int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
            // A trigger riding on a body stays non-static so that it pairs with static colliders too.
            if (c.follow < 0) flags |= btCollisionObject::CF_STATIC_OBJECT;
            c.object->setCollisionFlags(flags);
            c.object->setUserIndex(kKindCollider);
            c.object->setUserIndex2(ci);
            c.object->setWorldTransform(colliderWorldTransform(c));
            // Static objects sleep so that the step never refreshes their bounds; we do when they move.
            if (c.follow < 0) c.object->forceActivationState(ISLAND_SLEEPING);
            c.stamp = chainStamp(col.gameObject());
            world.addCollisionObject(c.object.get(), groupOf(c.layer), maskOf(c.layer));
            c.objectInBullet = true;
            c.objectActive = true;
        } else if (!c.objectActive) {
            c.object->setWorldTransform(colliderWorldTransform(c));
            c.stamp = chainStamp(col.gameObject());
            setFilter(c.object.get(), groupOf(c.layer), maskOf(c.layer));
            rejoinBroadphase(c.object.get());
            c.objectActive = true;
        }
    }

    btTransform colliderWorldTransform(const ColliderRec& c) const {
        const Transform& t = c.collider->transform();
        glm::quat q = t.rotation();
        return toBt(t.position() + q * c.offset, q);
    }

    // The body's shape from its colliders: one shape straight on the body when it sits at the centre
    // of mass unrotated, else a compound. Mass spreads over the colliders by volume.
    // Where each collider of a body sits in it; kept between calls, since a projectile's body is
    // rebuilt whenever its collider comes back on (every return to the pool after a hit).
    struct ShapeChild {
        glm::vec3 pos;
        glm::quat rot;
        float volume;
    };
    std::vector<ShapeChild> shapeChildren;

    void buildBodyShape(int bi) {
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

        bool wasIn = b.inBullet;
        if (wasIn) removeBody(b);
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
        }
        b.body->setWorldTransform(toBt(bp + bq * com, bq));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.stamp = chainStamp(rb.gameObject());
        b.applied = BodySettings{};
        b.applied.mass = -1; // forces the settings to be applied
        b.unitInertia = inertia / mass;
        // Joints hold frames relative to the old centre of mass.
        for (int ji : b.joints)
            joints[size_t(ji)].needsBuild = true;
    }

    void removeBody(BodyRec& b) {
        for (int ji : b.joints)
            removeConstraint(joints[size_t(ji)]);
        world.removeRigidBody(b.body.get());
        b.inBullet = false;
        b.simulated = false;
    }

    void addBody(BodyRec& b) {
        world.addRigidBody(b.body.get(), groupOf(b.layer), maskOf(b.layer));
        b.inBullet = true;
        b.simulated = true;
    }

    // Mass, damping, gravity and the kinematic, rotation and continuous flags, applied when changed.
    void applySettings(BodyRec& b, double dt) {
        Rigidbody& rb = *b.rb;
        BodySettings want{rb.mass,        rb.drag,           rb.angularDrag, rb.useGravity,
                          rb.isKinematic, rb.freezeRotation, rb.continuous,  dt};
        if (want == b.applied) return;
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

    // --- Joints ---------------------------------------------------------------------------------

    int liveBodyOf(Rigidbody* rb) const {
        if (!rb || rb->slot_.world == nullptr || rb->slot_.index < 0) return -1;
        const BodyRec& b = bodies[size_t(rb->slot_.index)];
        return b.live && b.body ? rb->slot_.index : -1;
    }

    void removeConstraint(JointRec& j) {
        if (j.inBullet) world.removeConstraint(j.constraint.get());
        j.inBullet = false;
    }

    void unlinkJoint(int ji) {
        JointRec& j = joints[size_t(ji)];
        for (int bi : {j.bodyA, j.bodyB})
            if (bi >= 0) {
                auto& list = bodies[size_t(bi)].joints;
                list.erase(std::remove(list.begin(), list.end(), ji), list.end());
            }
        j.bodyA = j.bodyB = -1;
    }

    static btMatrix3x3 basisFromColumns(const glm::vec3& x, const glm::vec3& y, const glm::vec3& z) {
        return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    }

    static glm::vec3 anyPerpendicular(const glm::vec3& v) {
        glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        return glm::normalize(glm::cross(v, other));
    }

    // The constraint from the bodies' present poses, which become the rest pose.
    void buildJoint(int ji) {
        JointRec& j = joints[size_t(ji)];
        removeConstraint(j);
        j.constraint.reset();
        unlinkJoint(ji);
        Joint& joint = *j.joint;
        int ai = liveBodyOf(joint.body());
        Rigidbody* connected = joint.connectedBody.get();
        int bi = connected ? liveBodyOf(connected) : -1;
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
        btTransform TB = bi >= 0 ? rbB.getWorldTransform() : btTransform::getIdentity();
        btVector3 pivot = toBt(joint.anchor * A.rb->transform().lossyScale() - A.com);

        btMatrix3x3 basis = btMatrix3x3::getIdentity();
        if (auto* h = dynamic_cast<HingeJoint*>(&joint)) {
            glm::vec3 z = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : glm::vec3(1, 0, 0);
            glm::vec3 x = anyPerpendicular(z);
            basis = basisFromColumns(x, glm::cross(z, x), z);
        } else if (auto* c = dynamic_cast<ConeTwistJoint*>(&joint)) {
            glm::vec3 x = glm::length(c->axis) > 1e-6f ? glm::normalize(c->axis) : glm::vec3(0, 1, 0);
            glm::vec3 y = c->swingAxis - x * glm::dot(c->swingAxis, x);
            y = glm::length(y) > 1e-6f ? glm::normalize(y) : anyPerpendicular(x);
            basis = basisFromColumns(x, y, glm::cross(x, y));
        }
        btTransform frameA(basis, pivot);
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
            cone->setLimit(glm::radians(c.swingLimit2), glm::radians(c.swingLimit1),
                           glm::radians(c.twistLimit));
            j.constraint = std::move(cone);
            break;
        }
        }
    }

    // --- Per step -------------------------------------------------------------------------------

    void setSimulated(BodyRec& b, bool on) {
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

    void objectPose(const BodyRec& b, glm::vec3& p, glm::quat& q) const {
        const btTransform& t = b.body->getWorldTransform();
        q = toGlm(t.getRotation());
        p = toGlm(t.getOrigin()) - q * b.com;
    }

    // Kinematic bodies follow their transform; a dynamic one whose transform was moved by code
    // jumps there (a pool parking a projectile).
    void syncBodyPose(BodyRec& b) {
        uint64_t stamp = chainStamp(b.rb->gameObject());
        if (stamp == b.stamp) return;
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

    void applyPending(BodyRec& b, double dt) {
        Rigidbody& rb = *b.rb;
        Rigidbody::Pending& p = rb.pending_;
        if (!p.any()) return;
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
        (void)dt;
        p = {};
    }

    void prepare(double dt) {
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

    void step(double dt) {
        auto t0 = std::chrono::steady_clock::now();
        prepare(dt);
        for (auto& b : bodies) {
            if (!b.live || !b.simulated) continue;
            applyPending(b, dt);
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
        collectContacts(float(dt));
        dispatchContacts();
        auto t3 = std::chrono::steady_clock::now();
        timing.bulletSeconds = std::chrono::duration<double>(t2 - t1).count();
        timing.totalSeconds = std::chrono::duration<double>(t3 - t0).count();
    }

    void writeBack() {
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
        for (auto& j : joints)
            if (j.live && j.inBullet && j.joint->kind() == JointKind::Hinge)
                static_cast<HingeJoint*>(j.joint)->angle_ =
                    j.angleSign *
                    glm::degrees(float(static_cast<btHingeConstraint*>(j.constraint.get())->getHingeAngle()));
    }

    // The collider record behind one side of a manifold point.
    int colliderAt(const btCollisionObject* object, int childIndex) const {
        int idx = object->getUserIndex2();
        if (object->getUserIndex() == kKindCollider) return idx;
        if (object->getUserIndex() != kKindBody) return -1;
        const BodyRec& b = bodies[size_t(idx)];
        if (b.shapes.empty()) return -1;
        if (!b.compound) return b.shapes[0];
        return childIndex >= 0 && size_t(childIndex) < b.shapes.size() ? b.shapes[size_t(childIndex)] : -1;
    }

    bool hasBody(int ci) const {
        const ColliderRec& c = colliders[size_t(ci)];
        return c.body >= 0 || c.follow >= 0;
    }

    void collectContacts(float dt) {
        touches.clear();
        currentPairs.clear();
        fresh.clear();
        int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            int points = manifold->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* o0 = manifold->getBody0();
            const btCollisionObject* o1 = manifold->getBody1();
            // Fast movers swept into a contact this step are touching even before the points close.
            bool swept = o0->getCcdSquareMotionThreshold() > 0 || o1->getCcdSquareMotionThreshold() > 0;
            size_t first = touches.size();
            for (int k = 0; k < points; ++k) {
                const btManifoldPoint& pt = manifold->getContactPoint(k);
                int a = colliderAt(o0, pt.m_index0);
                int b = colliderAt(o1, pt.m_index1);
                if (a < 0 || b < 0 || a == b) continue;
                const ColliderRec& ca = colliders[size_t(a)];
                const ColliderRec& cb = colliders[size_t(b)];
                if (!ca.enabled || !cb.enabled) continue;
                bool trigger = ca.trigger || cb.trigger;
                if (trigger && !hasBody(a) && !hasBody(b)) continue;
                uint64_t ka = packId(ca.id), kb = packId(cb.id);
                if (ka > kb) std::swap(ka, kb);
                TouchEntry* e = nullptr;
                for (size_t i = first; i < touches.size(); ++i)
                    if (touches[i].keyA == ka && touches[i].keyB == kb) e = &touches[i];
                if (!e) {
                    e = &touches.emplace_back();
                    e->keyA = ka;
                    e->keyB = kb;
                    e->a = a;
                    e->b = b;
                    e->trigger = trigger;
                }
                float d = pt.getDistance();
                bool touching = d <= kContactOffset;
                if (!touching && swept) {
                    glm::vec3 va = pointVelocity(a, toGlm(pt.getPositionWorldOnA()));
                    glm::vec3 vb = pointVelocity(b, toGlm(pt.getPositionWorldOnB()));
                    float closing = -glm::dot(va - vb, toGlm(pt.m_normalWorldOnB));
                    touching = closing > 0 && d <= closing * dt + kContactOffset;
                }
                e->touching |= touching;
                if (e->count < Collision::kMaxContacts) {
                    int c = e->count++;
                    e->onA[c] = pt.getPositionWorldOnA();
                    e->onB[c] = pt.getPositionWorldOnB();
                    e->normalOnB[c] = pt.m_normalWorldOnB;
                    e->distance[c] = d;
                }
            }
        }
        for (size_t i = 0; i < touches.size(); ++i) {
            TouchEntry& e = touches[i];
            std::pair<uint64_t, uint64_t> key{e.keyA, e.keyB};
            bool was = std::binary_search(previousPairs.begin(), previousPairs.end(), key);
            if (was || e.touching) currentPairs.push_back(key);
            if (!was && e.touching) fresh.push_back(int(i));
        }
        std::sort(currentPairs.begin(), currentPairs.end());
        currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end()), currentPairs.end());
        std::swap(previousPairs, currentPairs);
    }

    // The pre-step velocity of a collider's body at a world point (zero for static colliders).
    glm::vec3 pointVelocity(int ci, const glm::vec3& point) const {
        const ColliderRec& c = colliders[size_t(ci)];
        int bi = c.body >= 0 ? c.body : c.follow;
        if (bi < 0) return glm::vec3(0.0f);
        const BodyRec& b = bodies[size_t(bi)];
        return b.preVelocity + glm::cross(b.preSpin, point - b.preCom);
    }

    static void deliver(GameObject& target, const Collision* collision, Collider* trigger) {
        ObjectId id = target.id();
        ObjectId triggerId = trigger ? trigger->id() : ObjectId{};
        auto& registry = ObjectRegistry::instance();
        for (size_t i = 0;; ++i) {
            auto* object = static_cast<GameObject*>(registry.get(id));
            if (!object || !object->activeInHierarchy() || i >= object->components().size()) return;
            Component* comp = object->components()[i].get();
            if (!comp->enabled()) continue;
            if (collision) {
                comp->onCollisionEnter(*collision);
            } else {
                auto* other = static_cast<Collider*>(registry.get(triggerId));
                if (!other) return;
                comp->onTriggerEnter(*other);
            }
        }
    }

    // Tells one side of a pair (the collider's object and, if different, its body's object). Any
    // callback may destroy either side, so everything is looked up again by id after each delivery.
    void tellSide(ObjectId selfId, ObjectId otherId, const Collision* collision) {
        auto& registry = ObjectRegistry::instance();
        auto* self = static_cast<Collider*>(registry.get(selfId));
        auto* other = static_cast<Collider*>(registry.get(otherId));
        if (!self || !other) return;
        Rigidbody* rb = bodyOfCollider(*self);
        ObjectId bodyObject =
            rb && &rb->gameObject() != &self->gameObject() ? rb->gameObject().id() : ObjectId{};
        deliver(self->gameObject(), collision, other);
        if (!bodyObject) return;
        auto* target = static_cast<GameObject*>(registry.get(bodyObject));
        other = static_cast<Collider*>(registry.get(otherId));
        if (target && other) deliver(*target, collision, other);
    }

    Rigidbody* bodyOfCollider(const Collider& c) const {
        if (c.slot_.world == nullptr || c.slot_.index < 0) return nullptr;
        const ColliderRec& r = colliders[size_t(c.slot_.index)];
        int bi = r.body >= 0 ? r.body : r.follow;
        return bi >= 0 && bodies[size_t(bi)].live ? bodies[size_t(bi)].rb : nullptr;
    }

    void fillCollision(Collision& out, int self, int other, const TouchEntry& e, bool selfIsA) {
        Collider* oc = colliders[size_t(other)].collider;
        out.collider = oc;
        out.gameObject = &oc->gameObject();
        out.transform = &oc->transform();
        out.rigidbody = bodyOfCollider(*oc);
        out.contactCount = e.count;
        glm::vec3 sum(0.0f);
        for (int k = 0; k < e.count; ++k) {
            ContactPoint& cp = out.contacts[k];
            glm::vec3 onSelf = toGlm(selfIsA ? e.onA[k] : e.onB[k]);
            glm::vec3 onOther = toGlm(selfIsA ? e.onB[k] : e.onA[k]);
            glm::vec3 n = toGlm(e.normalOnB[k]);
            cp.point = onOther;
            cp.normal = selfIsA ? n : -n;
            cp.separation = e.distance[k];
            cp.thisCollider = colliders[size_t(self)].collider;
            cp.otherCollider = oc;
            sum += pointVelocity(other, onOther) - pointVelocity(self, onSelf);
        }
        out.relativeVelocity = e.count ? sum / float(e.count) : glm::vec3(0.0f);
    }

    void dispatchContacts() {
        for (int i : fresh) {
            // Copied: a callback may add colliders and so move the entries.
            const TouchEntry e = touches[size_t(i)];
            ObjectId a = colliders[size_t(e.a)].id, b = colliders[size_t(e.b)].id;
            if (!ObjectRegistry::instance().get(a) || !ObjectRegistry::instance().get(b)) continue;
            if (e.trigger) {
                tellSide(a, b, nullptr);
                tellSide(b, a, nullptr);
                continue;
            }
            Collision forA, forB;
            fillCollision(forA, e.a, e.b, e, true);
            fillCollision(forB, e.b, e.a, e, false);
            tellSide(a, b, &forA);
            tellSide(b, a, &forB);
        }
    }
};

// --- The service --------------------------------------------------------------------------------

BulletPhysicsWorld::BulletPhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    // Components enabled before the world existed found no service to join: they join now.
    engine.forEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components()) {
                if (!c->enabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->slot_.world) addRigidbody(*rb);
                if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->slot_.world) addCollider(*col);
                if (auto* j = dynamic_cast<Joint*>(c.get()); j && !j->slot_.world) addJoint(*j);
            }
        },
        false);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    // Components that outlive the world must not call back into it.
    for (auto& b : impl_->bodies)
        if (b.live) b.rb->slot_.clear();
    for (auto& c : impl_->colliders)
        if (c.live) c.collider->slot_.clear();
    for (auto& j : impl_->joints)
        if (j.live) j.joint->slot_.clear();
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

void BulletPhysicsWorld::addRigidbody(Rigidbody& rb) {
    Impl& w = *impl_;
    const bool first = rb.slot_.index < 0;
    BodyRec& b = Impl::claim(w.bodies, w.freeBodies, rb, &BodyRec::rb, *this);
    if (first) w.rescanColliders = true; // colliders below it may have been static until now
    b.enabled = true;
    rb.slot_.active = true;
    for (int ci : b.shapes)
        w.colliders[size_t(ci)].dirty = true;
    w.structureDirty = true;
}

void BulletPhysicsWorld::removeRigidbody(Rigidbody& rb) {
    if (rb.slot_.index < 0) return;
    Impl& w = *impl_;
    w.bodies[size_t(rb.slot_.index)].enabled = false;
    rb.slot_.active = false;
    rb.pending_ = {};
    w.structureDirty = true;
}

void BulletPhysicsWorld::releaseRigidbody(Rigidbody& rb) {
    if (rb.slot_.index < 0) return;
    Impl& w = *impl_;
    int bi = rb.slot_.index;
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

void BulletPhysicsWorld::addCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderRec& r = Impl::claim(w.colliders, w.freeColliders, c, &ColliderRec::collider, *this);
    r.enabled = true;
    r.dirty = true;
    c.slot_.active = true;
    w.structureDirty = true;
}

void BulletPhysicsWorld::removeCollider(Collider& c) {
    if (c.slot_.index < 0) return;
    Impl& w = *impl_;
    ColliderRec& r = w.colliders[size_t(c.slot_.index)];
    r.enabled = false;
    r.dirty = true;
    c.slot_.active = false;
    w.structureDirty = true;
}

void BulletPhysicsWorld::releaseCollider(Collider& c) {
    if (c.slot_.index < 0) return;
    Impl& w = *impl_;
    int ci = c.slot_.index;
    ColliderRec& r = w.colliders[size_t(ci)];
    w.detachFromBody(ci);
    w.removeOwnObject(r);
    if (r.shape) w.graveyard.push_back(std::move(r.shape));
    Impl::release(w.colliders, w.freeColliders, c);
    w.structureDirty = true;
}

void BulletPhysicsWorld::addJoint(Joint& joint) {
    Impl& w = *impl_;
    Impl::claim(w.joints, w.freeJoints, joint, &JointRec::joint, *this).enabled = true;
    joint.slot_.active = true;
}

void BulletPhysicsWorld::removeJoint(Joint& joint) {
    if (joint.slot_.index < 0) return;
    impl_->joints[size_t(joint.slot_.index)].enabled = false;
    joint.slot_.active = false;
}

void BulletPhysicsWorld::releaseJoint(Joint& joint) {
    if (joint.slot_.index < 0) return;
    Impl& w = *impl_;
    int ji = joint.slot_.index;
    JointRec& r = w.joints[size_t(ji)];
    w.removeConstraint(r);
    w.unlinkJoint(ji);
    Impl::release(w.joints, w.freeJoints, joint);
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

BulletPhysicsWorld::AllocationCounts BulletPhysicsWorld::bulletAllocations() {
    return {g_bulletRequests.load(std::memory_order_relaxed), g_bulletFresh.load(std::memory_order_relaxed)};
}

} // namespace engine
