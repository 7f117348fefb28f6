// Raycasts: the nearest solid collider within the distance, triggers skipped unless asked for, the
// hit collider and its body reported, and rays through screen pixels of a camera.
#include "support/physics_test_scene.h"

#include "engine/render/camera.h"

namespace physics_test {
namespace {

// Sets up one row of colliders along the z axis that the ray tests share, so each expected
// distance follows from the position of a face. The tests run no step before they query, so the
// colliders must be found as soon as they are built. Moving or resizing one here shifts the
// distances expected below.
struct RaycastTest : PhysicsScene {
    BoxCollider* wall = nullptr;
    BoxCollider* zone = nullptr;
    Rigidbody* crate = nullptr;
    void SetUp() override {
        PhysicsScene::SetUp();
        // Along +z from the origin: a trigger at 2, a body's child collider at 5, a static wall at 9.
        zone = staticBox("Zone", {0, 0, 2}, {2, 2, 0.2f});
        zone->isTrigger = true;
        GameObject* body = engine.createObject("Crate");
        body->transform().setPosition({0, 0, 5});
        crate = body->addComponent<Rigidbody>();
        crate->isKinematic = true;
        GameObject* side = engine.createObject("Side", body);
        // The child's centre is at 5 - 0.5 = 4.5 and it is 0.2 deep, so its near face is at 4.4.
        // The collider sits on the child and the Rigidbody on the parent, so a hit has to report
        // two different objects.
        side->transform().setLocalPosition({0, 0, -0.5f});
        side->addComponent<BoxCollider>()->size = {1, 1, 0.2f};
        wall = staticBox("Wall", {0, 0, 9}, {4, 4, 1});
    }
};

TEST_F(RaycastTest, HitsTheNearestSolidColliderWithinTheDistance) {
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        QueryTriggers triggers;
        const char* expected; // object name, or null for no hit
        float distance;
    };
    // The wall is 1 deep around z = 9: it is met at 8.5 from the origin's side, and at 20 - 9.5 =
    // 10.5 from behind. The limits 4.3 and 4.5 bracket the child's near face at 4.4.
    const Case cases[] = {
        {"skips the trigger, hits the body's child",
         {{0, 0, 0}, {0, 0, 1}},
         PhysicsWorld::kUnlimited,
         QueryTriggers::Ignore,
         "Side",
         4.4f},
        {"asked for triggers",
         {{0, 0, 0}, {0, 0, 1}},
         PhysicsWorld::kUnlimited,
         QueryTriggers::Collide,
         "Zone",
         1.9f},
        {"too short", {{0, 0, 0}, {0, 0, 1}}, 4.3f, QueryTriggers::Ignore, nullptr, 0},
        {"just long enough", {{0, 0, 0}, {0, 0, 1}}, 4.5f, QueryTriggers::Ignore, "Side", 4.4f},
        {"past the crate", {{1.5f, 0, 0}, {0, 0, 1}}, 100, QueryTriggers::Ignore, "Wall", 8.5f},
        {"from behind the wall", {{0, 0, 20}, {0, 0, -1}}, 100, QueryTriggers::Ignore, "Wall", 10.5f},
        {"away from everything",
         {{0, 0, 0}, {0, 0, -1}},
         PhysicsWorld::kUnlimited,
         QueryTriggers::Collide,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = world->raycast(c.ray, c.maxDistance, hit, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.ray.origin + c.ray.direction * c.distance)), 0.0f, 1e-3f);
        // Each ray in the table meets its face squarely, so a normal facing the ray gives -1. A
        // slanted ray would need its own expected value.
        EXPECT_NEAR(glm::dot(hit.normal, c.ray.direction), -1.0f, 1e-4f);
        EXPECT_EQ(hit.rigidbody, std::string(c.expected) == "Side" ? crate : nullptr);
    }
}

TEST_F(RaycastTest, SeesCollidersAddedAndMovedSinceTheLastStep) {
    RaycastHit hit;
    BoxCollider* late = staticBox("Late", {0, 0, 1}, glm::vec3(0.5f));
    ASSERT_TRUE(world->raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.collider, late);
    // No step runs between this change and the next query. The near face is now at 3 - 0.5 = 2.5,
    // where a stale box would still answer 0.75. The ray also has to pass the trigger at 1.9.
    late->transform().setPosition({0, 0, 3});
    late->size = glm::vec3(1.0f);
    ASSERT_TRUE(world->raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_EQ(hit.collider, late);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, FromACameraThroughAScreenPixel) {
    GameObject* eye = engine.createObject("Camera");
    eye->transform().setPosition({0, 0, 20});
    eye->transform().lookAt({0, 0, 0});
    auto* camera = eye->addComponent<Camera>();
    RaycastHit hit;
    glm::vec2 centre = glm::vec2(engine.screenSize()) * 0.5f;
    ASSERT_TRUE(world->raycastFromCamera(*camera, centre, PhysicsWorld::kUnlimited, hit));
    EXPECT_EQ(hit.collider, wall);
    // From z = 20 to the wall's far face at 9.5.
    EXPECT_NEAR(hit.distance, 10.5f, 1e-2f);
    // The top-left corner looks past everything.
    EXPECT_FALSE(world->raycastFromCamera(*camera, {0, 0}, PhysicsWorld::kUnlimited, hit));
}

} // namespace
} // namespace physics_test
