// A small headless engine with the Bullet world installed, and builders for the bodies the physics
// tests drop, push and shoot at.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <vector>

namespace physics_test {

using namespace engine;

// Builds physics scenes in code and advances them at a fixed rate. SetUp gives the engine a step
// of kDt and installs the physics world; a test then places bodies with the builders and calls
// steps, which passes the same kDt to each frame, so 60 steps make one second. A ContactRecorder
// added to an object keeps what its callbacks report.
constexpr double kDt = 1.0 / 60.0;

// Records what the physics callbacks tell an object.
class ContactRecorder final : public Component {
    ENGINE_COMPONENT(ContactRecorder)
public:
    std::vector<Collision> collisions;
    // Bare pointers, so an entry is good only while that collider exists.
    std::vector<Collider*> triggers;
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    void onTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

struct PhysicsScene : ::testing::Test {
    Engine engine;
    // Null until SetUp has installed the world.
    BulletPhysicsWorld* world = nullptr;

    void SetUp() override {
        engine.setFixedDeltaTime(kDt);
        world = &BulletPhysicsWorld::install(engine);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // A static box whose top face is at y = 0.
    BoxCollider* floor(float size = 40.0f) {
        GameObject* o = engine.createObject("Floor");
        // The box is 1 high and centred here, so it spans y from -1 to 0.
        o->transform().setPosition({0, -0.5f, 0});
        auto* box = o->addComponent<BoxCollider>();
        box->size = {size, 1, size};
        return box;
    }
    // Gets a collider but no Rigidbody, which is what keeps it static, unlike the result of box.
    BoxCollider* staticBox(const char* name, glm::vec3 position, glm::vec3 size) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(position);
        auto* box = o->addComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    // The position is the centre: with the default radius, a sphere lying on the floor has y =
    // 0.5.
    Rigidbody* sphere(const char* name, glm::vec3 position, float radius = 0.5f, float mass = 1.0f) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(position);
        o->addComponent<SphereCollider>()->radius = radius;
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // Size is in full edge lengths, so a box 2 high rests on the floor at y = 1.
    Rigidbody* box(const char* name, glm::vec3 position, glm::vec3 size, float mass = 1.0f) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->size = size;
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
};

} // namespace physics_test
