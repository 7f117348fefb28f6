// The physics service over Bullet 3: one Bullet step per engine fixed step, gravity (0, -9.81, 0) by
// default, Unity-like bodies, colliders, triggers and joints, and the collision and trigger callbacks
// after each step. Headless and windowed runs step it the same way, so a run is a pure function of its
// inputs. Bullet stays behind this header: nothing of it leaks to the rest of the engine.
#pragma once

#include "engine/physics/physics_world.h"

#include <cstdint>
#include <memory>

namespace engine {

class Engine;

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    explicit BulletPhysicsWorld(Engine& engine);
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    // Creates the world and hands it to the engine; returns it for configuration.
    static BulletPhysicsWorld& install(Engine& engine);

    void fixedStep(double dt) override;

    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) override;
    glm::vec3 gravity() const override;
    void setGravity(const glm::vec3& g) override;
    void ignoreLayerCollision(int a, int b, bool ignore = true) override;
    bool layersCollide(int a, int b) const override;

    void addRigidbody(Rigidbody& body) override;
    void removeRigidbody(Rigidbody& body) override;
    void releaseRigidbody(Rigidbody& body) override;
    void addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;
    void releaseCollider(Collider& collider) override;
    void addJoint(Joint& joint) override;
    void removeJoint(Joint& joint) override;
    void releaseJoint(Joint& joint) override;

    uint64_t stepCount() const override;

    // What the last step cost, for benchmarks: the whole fixedStep and the Bullet call inside it.
    struct StepTiming {
        double totalSeconds = 0;
        double bulletSeconds = 0;
    };
    StepTiming lastStepTiming() const;
    // Bodies and collision objects Bullet holds right now (also those parked while disabled).
    int collisionObjectCount() const;
    // What Bullet asked its allocator for since the program started: every request, and the ones
    // that had to go to the heap (the rest reuse freed blocks).
    struct AllocationCounts {
        uint64_t requests = 0;
        uint64_t fromHeap = 0;
    };
    static AllocationCounts bulletAllocations();
    // Continuous-collision sweeps since the world was created: those made after the solver, and those
    // skipped because the sweep before it already covered the path.
    struct SweepCounts {
        long long made = 0;
        long long skipped = 0;
    };
    SweepCounts sweepCounts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
