// A small firing range for the weapon tests, on real Bullet physics: a floor tagged "groud", the battle
// manager's object (gameManage with its ObjectsPooler) and a heavy target box tagged "body" with an aim
// point at its centre, plus builders for the gun and projectile templates the tests fire.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/gun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace weapon_range {

using namespace engine;

// Counts the copies made of the template it sits on, and where they appeared.
class SpawnMark final : public Component {
    ENGINE_COMPONENT(SpawnMark)
public:
    static inline std::vector<glm::vec3> spawned;
    void awake() override { spawned.push_back(transform().position()); }
};

// Records the collisions its object takes part in.
class ContactLog final : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<std::string> others; // the other object's name, in order
    void onCollisionEnter(const Collision& c) override {
        others.push_back(c.gameObject ? c.gameObject->name() : "");
    }
};

class Range : public ::testing::Test {
protected:
    Engine engine;
    double dt = 1.0 / 60.0;
    game::gameManage* manager = nullptr;
    game::ObjectsPooler* pool = nullptr;
    GameObject* floorObject = nullptr;
    Rigidbody* target = nullptr;

    void SetUp() override {
        SpawnMark::spawned.clear();
        engine.setFixedDeltaTime(dt);
        BulletPhysicsWorld::install(engine);
        engine.addService(std::make_unique<Input>(engine));
        engine.resources().registerTemplate("FX/coin",
                                            [](Engine& e) { return e.createTemplateRoot("coin"); });

        GameObject* managerObject = engine.createObject("gameManage");
        managerObject->setTag("gameManage");
        manager = managerObject->addComponent<game::gameManage>();
        pool = managerObject->addComponent<game::ObjectsPooler>();

        floorObject = engine.createObject("Floor");
        floorObject->setTag("groud");
        floorObject->transform().setPosition({0, -0.5f, 0});
        floorObject->addComponent<BoxCollider>()->size = {40, 1, 40};

        // One figure for the manager to show, so that its start-up has nothing to complain about.
        manager->charObj = {engine.createObject("Figure")};
    }

    // Lets one frame run, so that the scene's components start.
    void begin() { steps(1); }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    void seconds(double s) { steps(int(s / dt + 0.5)); }

    // A heavy box tagged "body" standing on the floor, its centre at `at`, with an aim point there.
    Rigidbody* addTarget(glm::vec3 at, glm::vec3 size = {0.6f, 1.2f, 0.4f}, bool aimPoint = true) {
        GameObject* o = engine.createObject("Target");
        o->setTag("body");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->size = size;
        auto* body = o->addComponent<Rigidbody>();
        body->mass = 200;
        body->freezeRotation = true;
        if (aimPoint) addAimPoint(at, o);
        target = body;
        return body;
    }

    GameObject* addAimPoint(glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* aim = engine.createObject("playerPoint", parent);
        aim->setTag("playerPoint");
        aim->transform().setPosition(at);
        return aim;
    }

    GameObject* markTemplate(const std::string& name) {
        GameObject* t = engine.createTemplateRoot(name);
        t->addComponent<SpawnMark>();
        return t;
    }

    // A small bullet: no gravity, no drag, swept collision.
    GameObject* bulletTemplate(float forceCount = 0, float radius = 0.03f, float mass = 0.05f) {
        GameObject* t = engine.createTemplateRoot("shot");
        auto* body = t->addComponent<Rigidbody>();
        body->mass = mass;
        body->drag = 0;
        body->angularDrag = 0;
        body->useGravity = false;
        body->continuous = true;
        t->addComponent<SphereCollider>()->radius = radius;
        t->addComponent<game::bullet>()->forceCount = forceCount;
        return t;
    }

    // A gun template whose muzzle sits 0.3 m ahead of its root.
    GameObject* gunTemplate(GameObject* projectile, float atkCD, float forceCount = 0) {
        GameObject* t = engine.createTemplateRoot("gun");
        auto* body = t->addComponent<Rigidbody>();
        body->isKinematic = true;
        t->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.2f};
        GameObject* muzzle = engine.createObject("firePoint", t);
        muzzle->transform().setLocalPosition({0, 0, 0.3f});
        auto* g = t->addComponent<game::gun>();
        g->atkCD = atkCD;
        g->bullet = projectile;
        g->firePoint = &muzzle->transform();
        g->forceCount = forceCount;
        return t;
    }

    // Places a copy of the gun template as the pointer control would: the pool prepared for it first.
    game::gun* place(GameObject* gunTemplateRoot, glm::vec3 at) {
        pool->StartPoolStandart(gunTemplateRoot);
        GameObject* copy = engine.instantiate(*gunTemplateRoot, at, glm::quat(1, 0, 0, 0));
        return copy->getComponent<game::gun>();
    }

    int activeCopies() const {
        int n = 0;
        for (const auto& copy : pool->ProjectilePool)
            if (copy && copy->activeSelf()) ++n;
        return n;
    }
    GameObject* firstActiveCopy() const {
        for (const auto& copy : pool->ProjectilePool)
            if (copy && copy->activeSelf()) return copy.get();
        return nullptr;
    }
};

} // namespace weapon_range
