// Bodies in a real Bullet world: falling and landing with the pose written back, forces for one step,
// teleports through the transform, kinematic bodies following their (reparented) transform, leaving
// and rejoining the world, and identical runs for identical inputs.
#include "support/physics_test_scene.h"

#include <cmath>

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, SphereFallsAndRestsOnTheFloorWithItsPoseWrittenBack) {
    floor();
    Rigidbody* ball = sphere("Ball", {0, 3, 0}, 0.5f);
    // One step must already move the transform and the velocity. The 180 after it are 3 s, ample
    // for a 2.5 m fall of about 0.7 s and for settling with the centre one radius above the
    // floor's top at y = 0.
    steps(1);
    EXPECT_LT(ball->transform().position().y, 3.0f);
    EXPECT_LT(ball->velocity().y, 0.0f);
    steps(180);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, BodyBelowAParentWritesItsWorldPose) {
    floor();
    GameObject* holder = engine.createObject("Holder");
    holder->transform().setPosition({2, 1, 0});
    holder->transform().setEulerAngles({0, 90, 0});
    GameObject* o = engine.createObject("Crate", holder);
    // The crate starts at (2, 2, 0) in the world. Physics works in world space, so the pose has to
    // be converted to the turned parent's space when written: stored as a local position, a
    // resting height of 0.25 would show up as 1.25.
    o->transform().setLocalPosition({0, 1, 0});
    o->addComponent<BoxCollider>()->size = glm::vec3(0.5f);
    auto* rb = o->addComponent<Rigidbody>();
    steps(180);
    EXPECT_NEAR(o->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 0.01f);
    EXPECT_EQ(holder->transform().position(), glm::vec3(2, 1, 0)); // the parent stays put
    EXPECT_FALSE(rb->isKinematic);
}

// One way of pushing a body and the x velocity it must have after a single step. With relative
// set, the input is given in the body's own axes, otherwise in the world's.
struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 input;
    float expectedVx; // after one step, for a 2 kg body
    bool relative;
};

TEST_F(RigidbodyTest, ForcesChangeTheVelocityOnceAndPlainForcesLastOneStep) {
    // Force is divided by the mass and lasts one step: 12 / 2 / 60 = 0.1 m/s. Acceleration ignores
    // the mass: 3 / 60 = 0.05. Impulse is divided by the mass but not scaled by the step: 4 / 2 =
    // 2. Velocity change is taken as it is.
    const ForceCase cases[] = {
        {"force", ForceMode::Force, {12, 0, 0}, float(12.0 / 2.0 * kDt), false},
        {"acceleration", ForceMode::Acceleration, {3, 0, 0}, float(3.0 * kDt), false},
        {"impulse", ForceMode::Impulse, {4, 0, 0}, 2.0f, false},
        {"velocity change", ForceMode::VelocityChange, {5, 0, 0}, 5.0f, false},
        // The body is turned 90° about y: its own +z is the world's +x.
        {"relative force", ForceMode::Force, {0, 0, 12}, float(12.0 / 2.0 * kDt), true},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(e);
        GameObject* o = e.createObject("Body");
        // The body is turned in every case, not just the relative one. A world force wrongly read
        // in the body's axes would push along -z instead of +x and fail both velocity checks.
        o->transform().setEulerAngles({0, 90, 0});
        o->addComponent<BoxCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = 2.0f;
        rb->useGravity = false;
        rb->drag = 0;
        rb->angularDrag = 0;
        e.frame(kDt); // enters the world
        if (c.relative)
            rb->addRelativeForce(c.input, c.mode);
        else
            rb->addForce(c.input, c.mode);
        EXPECT_EQ(rb->velocity().x, 0.0f) << "forces wait for the step";
        e.frame(kDt);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
        e.frame(kDt);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "nothing acts a second time";
    }
}

TEST_F(RigidbodyTest, DragTakesItsShareOfTheVelocityEachStep) {
    for (float drag : {0.0f, 0.1f, 1.0f, 5.0f}) {
        SCOPED_TRACE(drag);
        Engine e;
        e.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(e);
        GameObject* o = e.createObject("Puck");
        o->addComponent<SphereCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = drag;
        // Set before the body's first step, so the velocity must survive entering the world, and
        // that first step must already apply drag: with drag 1, one application too few would
        // leave 3.71 instead of 3.65.
        rb->setVelocity({10, 0, 0});
        for (int i = 0; i < 60; ++i)
            e.frame(kDt);
        // Each step multiplies the velocity by 1 - drag * dt. For drag 1 that is (59/60)^60, about
        // 0.365, so 3.65 m/s. The continuous formula e^-1 would give 3.68, which is outside the
        // tolerance of 0.01, so the exact per-step rule matters.
        float expected = 10.0f * std::pow(1.0f - drag * float(kDt), 60.0f);
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f * 10.0f);
        EXPECT_EQ(rb->velocity().y, 0.0f) << "no gravity";
    }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsAndFrozenRotationIgnoresIt) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        Engine e;
        e.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(e);
        GameObject* o = e.createObject("Wheel");
        o->addComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = o->addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->freezeRotation = frozen;
        rb->angularDrag = 0;
        e.frame(kDt);
        // Solid sphere, 1 kg, r 0.5: I = 0.4 m r² = 0.1, so 0.1 N·m·s gives 1 rad/s.
        rb->addTorque({0, 0.1f, 0}, ForceMode::Impulse);
        e.frame(kDt);
        EXPECT_NEAR(rb->angularVelocity().y, frozen ? 0.0f : 1.0f, 0.02f);
        e.frame(kDt * 30);
        if (frozen) {
            // The dot product with the identity rotation is the cosine of half the angle turned.
            // The tolerance allows about half a degree, while a turn of half a radian would
            // already give 0.97.
            EXPECT_NEAR(glm::dot(o->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
        }
    }
}

TEST_F(RigidbodyTest, ImpulseOffTheCentreOfMassPushesAndSpins) {
    // The collider sits 1 m to the side of the object's origin: so does the centre of mass.
    GameObject* o = engine.createObject("Ball");
    o->transform().setPosition({0, 5, 0});
    auto* sphereCollider = o->addComponent<SphereCollider>();
    sphereCollider->radius = 0.5f;
    sphereCollider->center = {1, 0, 0};
    auto* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->drag = 0;
    // The body has to take a step before the impulse, so that its centre of mass is known from the
    // collider's offset.
    steps(1);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - glm::vec3(1, 5, 0)), 0.0f, 1e-5f);
    // 1 N·s forward at the ball's right edge: 1 m/s and r × J = (0.5, 0, 0) × (0, 0, 1) over I = 0.1.
    rb->addForceAtPosition({0, 0, 1}, {1.5f, 5, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, -5.0f, 0.02f);
    // It spins about its centre of mass, not about the object's origin.
    steps(59);
    // The 1 + 59 steps at 1 m/s carry the centre of mass 1 m along z. Meanwhile the object's
    // origin circles it at a distance of 1 m, so the written pose must take the offset and the
    // rotation into account together.
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - glm::vec3(1, 5, 1)), 0.0f, 2e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    floor();
    Rigidbody* ball = sphere("Ball", {0, 0.5f, 0});
    steps(30);
    ball->transform().setPosition({10, 5, 0});
    // Set after the move but before the step that picks the move up, so carrying out the teleport
    // must not clear it.
    ball->setVelocity({1, 0, 0});
    steps(1);
    glm::vec3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 10.0f + 1.0f / 60.0f, 1e-3f);
    // One step of gravity lowers the ball by only about 3 mm. The upper bound shows that it falls
    // from its new place, the lower one that it was not pulled back towards the old one.
    EXPECT_LT(p.y, 5.0f);
    EXPECT_GT(p.y, 4.9f);
    // At 1 m/s the ball can drift up to 4 m in this time, so the floor has to reach well beyond x
    // = 10.
    steps(240);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "lands where it was put";
    EXPECT_GT(ball->transform().position().x, 10.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAlsoWhenReparented) {
    GameObject* a = engine.createObject("A");
    a->transform().setPosition({0, 0, 5});
    GameObject* b = engine.createObject("B");
    b->transform().setPosition({-4, 0, 0});
    b->transform().setEulerAngles({0, 90, 0});
    GameObject* paddle = engine.createObject("Paddle", a);
    paddle->addComponent<BoxCollider>()->size = {1, 1, 1};
    auto* rb = paddle->addComponent<Rigidbody>();
    rb->isKinematic = true;
    steps(1);
    RaycastHit hit;
    // Casts down from 5 m above p and accepts only this body, with the top of its 1 m box half a
    // metre above p. The hit is read only after the ray has found something. The lambda overwrites
    // the shared hit on each call.
    auto hitsAt = [&](glm::vec3 p) {
        return world->raycast({p + glm::vec3(0, 5, 0), {0, -1, 0}}, 10, hit) && hit.rigidbody == rb &&
               std::abs(hit.point.y - (p.y + 0.5f)) < 1e-3f;
    };
    EXPECT_TRUE(hitsAt({0, 0, 5}));
    a->transform().setPosition({3, 0, 5}); // the parent moves
    steps(1);
    EXPECT_TRUE(hitsAt({3, 0, 5}));
    paddle->setParent(b, false); // keeps the local pose: lands at B's origin
    steps(1);
    EXPECT_TRUE(hitsAt({-4, 0, 0}));
    // The old place must be empty too: the shape is moved, not added a second time.
    EXPECT_FALSE(hitsAt({3, 0, 5}));
    // A kinematic body stays where its transform says, gravity or not.
    steps(30);
    // Exact equality holds because the paddle's local pose is zero and physics must not write to a
    // kinematic transform. There is no floor here, so a body under gravity would have dropped over
    // a metre.
    EXPECT_EQ(paddle->transform().position(), b->transform().position());
}

TEST_F(RigidbodyTest, MovingKinematicBodyPushesADynamicOne) {
    floor();
    Rigidbody* crate = box("Crate", {0, 0.5f, 0}, glm::vec3(1));
    GameObject* pusher = engine.createObject("Pusher");
    pusher->transform().setPosition({-2, 0.5f, 0});
    pusher->addComponent<BoxCollider>()->size = glm::vec3(1);
    pusher->addComponent<Rigidbody>()->isKinematic = true;
    steps(10);
    // The faces start 1 m apart, so contact comes at about the 34th move. The pusher travels 60 *
    // 0.03 = 1.8 m in all, which puts its front face at x = 0.3 and the 1 m crate's centre near
    // 0.8. Moving a little before each step matters: one big jump would be a teleport, not a push.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().setPosition(pusher->transform().position() + glm::vec3(0.03f, 0, 0));
        steps(1);
    }
    EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST_F(RigidbodyTest, InactiveObjectsLeaveTheWorldAndComeBack) {
    floor();
    BoxCollider* shelf = staticBox("Shelf", {0, 2, 0}, {2, 0.2f, 2});
    Rigidbody* ball = sphere("Ball", {0, 4, 0}, 0.25f);
    steps(120);
    // The shelf's top is at 2 + 0.1 = 2.1, and the ball's radius adds 0.25.
    EXPECT_NEAR(ball->transform().position().y, 2.35f, 0.02f) << "rests on the shelf";

    shelf->gameObject().setActive(false);
    // The ball may have come to rest by now, and Bullet puts resting bodies to sleep. Removing
    // their support has to leave them awake, or the ball would hang in the air.
    steps(120);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f) << "falls through where the shelf was";
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({{0, 3, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_EQ(hit.rigidbody, ball);

    // A body that leaves stops where it is and ignores gravity until it comes back.
    ball->gameObject().setActive(false);
    ball->transform().setPosition({0, 3, 0});
    steps(30);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 3, 0));
    EXPECT_FALSE(ball->inWorld());
    // The ray ends at y = 2.5, above the floor but past the ball at y = 3, so only a ball still in
    // the world could be hit.
    EXPECT_FALSE(world->raycast({{0, 5, 0}, {0, -1, 0}}, 2.5f, hit));

    shelf->gameObject().setActive(true);
    // The ball must rejoin at its transform's place, y = 3, above the shelf. Coming back at the
    // pose it left with, 0.25, it would stay under the shelf. Both objects are back before any
    // step runs, and inWorld is true at once.
    ball->gameObject().setActive(true);
    EXPECT_TRUE(ball->inWorld());
    steps(120);
    EXPECT_NEAR(ball->transform().position().y, 2.35f, 0.02f) << "the shelf is back and catches it";
}

TEST_F(RigidbodyTest, SwitchingToKinematicAndBackAtRunTime) {
    floor();
    Rigidbody* ball = sphere("Ball", {0, 3, 0}, 0.5f);
    ball->isKinematic = true;
    steps(30);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 3, 0));
    // The flag is assigned directly, with no call to tell the world, so the following steps have
    // to notice it and give the body its weight back.
    ball->isKinematic = false;
    steps(120);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, CopiesOfATemplateEachGetTheirOwnBody) {
    floor();
    GameObject* shape = engine.createTemplateRoot("BallTemplate");
    shape->addComponent<SphereCollider>()->radius = 0.25f;
    auto* original = shape->addComponent<Rigidbody>();
    original->mass = 3.0f;
    // Mass belongs to the template's settings and is copied, velocity is run-time state and is
    // not. A copied 2 m/s would carry the balls metres along z in 2.5 s. The copies start 2 m
    // apart so that they do not touch.
    original->setVelocity({0, 0, 2});
    GameObject* a = engine.instantiate(*shape, {-1, 2, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = engine.instantiate(*shape, {1, 4, 0}, glm::quat(1, 0, 0, 0));
    steps(150);
    for (GameObject* o : {a, b}) {
        auto* rb = o->getComponent<Rigidbody>();
        EXPECT_TRUE(rb->inWorld());
        EXPECT_EQ(rb->mass, 3.0f);
        EXPECT_NEAR(o->transform().position().y, 0.25f, 0.02f);
        EXPECT_NEAR(o->transform().position().z, 0.0f, 1e-3f) << "a copy starts at rest";
    }
    EXPECT_FALSE(original->inWorld()) << "the template itself never enters the world";
    EXPECT_EQ(shape->transform().position(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, StaticColliderPutBelowABodyJoinsIt) {
    floor();
    Rigidbody* cart = box("Cart", {0, 2, 0}, {0.5f, 0.2f, 0.5f});
    cart->isKinematic = true;
    BoxCollider* crate = staticBox("Crate", {5, 0.5f, 0}, glm::vec3(1));
    // This step lets the crate exist as a static collider first, so that the reparenting below has
    // to move it from there into the cart's body.
    steps(1);
    crate->gameObject().setParent(&cart->gameObject(), false);
    crate->transform().setLocalPosition({0, 1, 0});
    steps(2);
    RaycastHit hit;
    // The crate now spans y = 2.5 to 3.5, above the cart's top at 2.1, so the ray from above meets
    // it first. The collider reported is the crate's own, the body is the cart.
    ASSERT_TRUE(world->raycast({{0, 10, 0}, {0, -1, 0}}, 20, hit));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_EQ(hit.rigidbody, cart);
    cart->transform().setPosition({-3, 2, 0});
    steps(1);
    ASSERT_TRUE(world->raycast({{-3, 10, 0}, {0, -1, 0}}, 20, hit));
    EXPECT_EQ(hit.collider, crate) << "moves with the body";
}

TEST(RigidbodyLateWorld, BodiesBuiltBeforeTheWorldJoinIt) {
    // Uses its own engine, without the fixture, because the objects must exist before a world
    // does. A frame without a world has to run and leave the body outside, and install must then
    // take in what is already there, without waiting for a step.
    Engine e;
    e.setFixedDeltaTime(kDt);
    GameObject* f = e.createObject("Floor");
    f->transform().setPosition({0, -0.5f, 0});
    f->addComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* o = e.createObject("Ball");
    o->transform().setPosition({0, 2, 0});
    o->addComponent<SphereCollider>()->radius = 0.5f;
    auto* rb = o->addComponent<Rigidbody>();
    e.frame(kDt);
    EXPECT_FALSE(rb->inWorld());
    BulletPhysicsWorld::install(e);
    EXPECT_TRUE(rb->inWorld());
    for (int i = 0; i < 120; ++i)
        e.frame(kDt);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
}

// Poses after a busy run: a stack of boxes hit by balls.
std::vector<glm::vec3> busyRun() {
    Engine e;
    e.setFixedDeltaTime(kDt);
    BulletPhysicsWorld::install(e);
    GameObject* f = e.createObject("Floor");
    f->transform().setPosition({0, -0.5f, 0});
    f->addComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = e.createObject("Crate");
        // Every second crate stands 5 cm to the side, so the stack is uneven before the balls
        // arrive.
        o->transform().setPosition({0.05f * float(i % 2), 0.5f + float(i), 0});
        o->addComponent<BoxCollider>();
        bodies.push_back(o->addComponent<Rigidbody>());
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* o = e.createObject("Ball");
        o->transform().setPosition({-5, 1.0f + float(i), 0.3f * float(i)});
        o->addComponent<SphereCollider>()->radius = 0.2f;
        auto* rb = o->addComponent<Rigidbody>();
        rb->continuous = true;
        rb->setVelocity({12, 2, 0});
        bodies.push_back(rb);
    }
    for (int i = 0; i < 300; ++i)
        e.frame(kDt);
    // Each body adds two entries, position then Euler angles, with the crates first. Entry 0 is
    // therefore the bottom crate's position and entry 10 that of the sixth, topmost one; the test
    // below relies on this order.
    std::vector<glm::vec3> out;
    for (Rigidbody* rb : bodies) {
        out.push_back(rb->transform().position());
        out.push_back(glm::eulerAngles(rb->transform().rotation()));
    }
    return out;
}

TEST(RigidbodyDeterminism, TwoRunsGiveIdenticalPoses) {
    // Each run builds a fresh engine and world, and the poses are compared without tolerance.
    // Contact solving depends on the order of bodies and contacts, so an order taken from memory
    // addresses, or state kept from the first run, can show up as a difference here.
    std::vector<glm::vec3> a = busyRun();
    std::vector<glm::vec3> b = busyRun();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "entry " << i;
    // The stack was really knocked about, so the comparison means something.
    EXPECT_GT(glm::length(a[0] - glm::vec3(0, 0.5f, 0)) + glm::length(a[10] - glm::vec3(0, 5.5f, 0)), 0.1f);
}

} // namespace
} // namespace physics_test
