// The inside of the Bullet physics service, shared by the files that each own one part of it: the
// service and its step (bullet_physics_world.cpp), bodies (bullet_bodies.cpp), colliders
// (bullet_colliders.cpp), joints (bullet_joints.cpp) and contacts (bullet_contacts.cpp). Every
// component the world knows has a record here, indexed by its PhysicsSlot; nothing outside
// engine/physics/bullet/ includes this header.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet/bullet_constraint_solver.h"
#include "engine/physics/bullet/bullet_conversions.h"
#include "engine/physics/bullet/bullet_dynamics_world.h"
#include "engine/physics/bullet/bullet_pair_cache.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/bullet/bullet_sphere_contacts.h"
#include "engine/physics/bullet/bullet_world_scale.h"
#include "engine/physics/bullet/collider_index_list.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace bullet {

inline uint64_t packId(ObjectId id) {
    return (uint64_t(id.generation) << 32) | id.index;
}

// A fingerprint of a transform and its ancestors: it changes whenever any local pose on the chain
// changes or the chain itself does (reparenting), so unchanged objects cost no pose maths.
inline uint64_t chainStamp(const GameObject& object) {
    uint64_t h = 1469598103934665603ull;
    for (const GameObject* o = &object; o; o = o->parent()) {
        h = (h ^ o->transform().version()) * 1099511628211ull;
        h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(o))) * 1099511628211ull;
    }
    return h;
}

// Bullet's damping multiplies the velocity by (1 - d)^dt; ours by 1 - drag * dt per step.
inline btScalar dampingFor(float drag, double dt) {
    if (drag <= 0.0f || dt <= 0) return 0;
    double keep = 1.0 - double(drag) * dt;
    if (keep <= 0) return 1;
    return btScalar(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// Unity's contact offset: shapes closer than this count as touching.
inline constexpr float kContactOffset = 0.01f;
inline constexpr int kKindBody = 1;
inline constexpr int kKindCollider = 2;
inline constexpr int kDefaultLayerMask = -1;

struct BodySettings {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false, freezeRotation = false, continuous = false;
    double dt = 0;
    bool operator==(const BodySettings&) const = default;
};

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
    ColliderIndexList shapes; // collider records, in compound child order
    glm::vec3 com{0.0f};      // centre of mass, in the object's rotated frame, world units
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

} // namespace bullet

struct BulletPhysicsWorld::Impl {
    Engine& engine;
    btDefaultCollisionConfiguration config;
    bullet::SphereContacts sphereContacts; // before the dispatcher, which points at it
    btCollisionDispatcher dispatcher{&config};
    bullet::PairCache pairCache; // before the broadphase, which points at it
    btDbvtBroadphase broadphase{&pairCache};
    bullet::ConstraintSolver solver;
    bullet::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int layerMask[kLayerCount];
    uint64_t steps = 0;
    StepTiming timing;

    std::vector<bullet::BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<bullet::ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<bullet::JointRec> joints;
    std::vector<int> freeJoints;
    bool structureDirty = true;
    bool rescanColliders = false;

    std::vector<std::unique_ptr<btCollisionShape>> graveyard; // shapes Bullet may still point at

    std::vector<bullet::TouchEntry> touches;
    std::vector<std::pair<uint64_t, uint64_t>> previousPairs, currentPairs;
    std::vector<int> fresh;

    explicit Impl(Engine& e);
    ~Impl();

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
        if (c.slot_->index < 0) {
            const int i = allocate(recs, free);
            Rec& r = recs[size_t(i)];
            reset(r);
            r.*owner = &c;
            r.id = c.id();
            r.live = true;
            c.slot_->world = &world;
            c.slot_->index = i;
        }
        return recs[size_t(c.slot_->index)];
    }

    // A record starts over, but a body's lists keep their room: the next copy that claims it (a
    // pooled projectile made after a template switch) fills them without asking the heap.
    template <class Rec> static void reset(Rec& r) {
        if constexpr (std::is_same_v<Rec, bullet::BodyRec>) {
            bullet::ColliderIndexList shapes = std::move(r.shapes);
            std::vector<int> joints = std::move(r.joints);
            shapes.clear();
            joints.clear();
            r = Rec{};
            r.shapes = std::move(shapes);
            r.joints = std::move(joints);
        } else {
            r = Rec{};
        }
    }

    // Once its Bullet objects are gone: the record goes back to the free list.
    template <class Rec, class Component>
    static void release(std::vector<Rec>& recs, std::vector<int>& free, Component& c) {
        const int i = c.slot_->index;
        reset(recs[size_t(i)]);
        free.push_back(i);
        c.slot_->clear();
    }

    int groupOf(int layer) const { return int(1u << uint32_t(layer & 31)); }
    int maskOf(int layer) const { return layerMask[layer & 31]; }

    static glm::vec3 scaleOf(const Collider& c) { return bullet::worldScale(c.gameObject()); }

    // The service and its step (bullet_physics_world.cpp).
    void setFilter(btCollisionObject* object, int group, int mask);
    void rejoinBroadphase(btCollisionObject* object);
    void prepare(double dt);
    void step(double dt);

    // Bodies (bullet_bodies.cpp).
    // Where each collider of a body sits in it; kept between calls, since a projectile's body is
    // rebuilt whenever its collider comes back on (every return to the pool after a hit).
    struct ShapeChild {
        glm::vec3 pos;
        glm::quat rot;
        float volume;
    };
    std::vector<ShapeChild> shapeChildren;
    void buildBodyShape(int bi);
    void removeBody(bullet::BodyRec& b);
    void addBody(bullet::BodyRec& b);
    // Every simulated body asks each step; only a change costs more than the comparison.
    void applySettings(bullet::BodyRec& b, double dt) {
        const Rigidbody& rb = *b.rb;
        const bullet::BodySettings want{rb.mass,        rb.drag,           rb.angularDrag, rb.useGravity,
                                        rb.isKinematic, rb.freezeRotation, rb.continuous,  dt};
        if (want != b.applied) applyChangedSettings(b, want);
    }
    void applyChangedSettings(bullet::BodyRec& b, const bullet::BodySettings& want);
    void setSimulated(bullet::BodyRec& b, bool on);
    void objectPose(const bullet::BodyRec& b, glm::vec3& p, glm::quat& q) const;
    void syncBodyPose(bullet::BodyRec& b) {
        const uint64_t stamp = bullet::chainStamp(b.rb->gameObject());
        if (stamp != b.stamp) syncMovedBodyPose(b, stamp);
    }
    void syncMovedBodyPose(bullet::BodyRec& b, uint64_t stamp);
    // What the component gathered since the last step (forces, impulses, velocities set, sleep).
    void applyPending(bullet::BodyRec& b);
    void writeBack();

    // Colliders (bullet_colliders.cpp).
    static std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& g, const glm::vec3& scale,
                                                       glm::vec3& offset);
    static float volumeOf(const btCollisionShape& shape);
    int owningBody(const Collider& c) const;
    void detachFromBody(int ci);
    void removeOwnObject(bullet::ColliderRec& c);
    void placeCollider(int ci);
    btTransform colliderWorldTransform(const bullet::ColliderRec& c) const;
    int colliderAt(const btCollisionObject* object, int childIndex) const;
    bool hasBody(int ci) const;
    Rigidbody* bodyOfCollider(const Collider& c) const;

    // Joints (bullet_joints.cpp).
    int liveBodyOf(Rigidbody* rb) const;
    void removeConstraint(bullet::JointRec& j);
    void unlinkJoint(int ji);
    static btMatrix3x3 basisFromColumns(const glm::vec3& x, const glm::vec3& y, const glm::vec3& z);
    static glm::vec3 anyPerpendicular(const glm::vec3& v);
    void buildJoint(int ji);
    void readHingeAngles();

    // Contacts (bullet_contacts.cpp).
    void collectContacts(float dt);
    glm::vec3 pointVelocity(int ci, const glm::vec3& point) const;
    static void deliver(GameObject& target, const Collision* collision, Collider* trigger);
    void tellSide(ObjectId selfId, ObjectId otherId, const Collision* collision);
    void fillCollision(Collision& out, int self, int other, const bullet::TouchEntry& e, bool selfIsA);
    void dispatchContacts();
};

} // namespace engine
