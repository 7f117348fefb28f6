// Collision and trigger callbacks from real contacts: once per new touching pair, to both sides (the
// collider's object and its body's object), with the other side, the contact points and the velocity
// they met with; triggers report without pushing anything.
#include "support/physics_test_scene.h"

#include <cmath>

namespace physics_test {
namespace {

using ContactsTest = PhysicsScene;

class Breaker final : public Component {
    ENGINE_COMPONENT(Breaker)
public:
    void onCollisionEnter(const Collision&) override { engine().destroyImmediate(&gameObject()); }
};

TEST_F(ContactsTest, LandingReportsOnceToBothSidesWithPointsAndRelativeVelocity) {
    BoxCollider* ground = floor();
    auto* groundLog = ground->gameObject().addComponent<ContactRecorder>();
    Rigidbody* ball = sphere("Ball", {0, 2.5f, 0}, 0.5f);
    auto* ballLog = ball->gameObject().addComponent<ContactRecorder>();
    steps(240); // lands after ~0.64 s, bounces a little, comes to rest

    ASSERT_EQ(ballLog->collisions.size(), 1u) << "resting contact is not reported again";
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& c = ballLog->collisions[0];
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.gameObject, &ground->gameObject());
    EXPECT_EQ(c.transform, &ground->transform());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.x, 0.0f, 0.02f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the floor towards the ball";
    EXPECT_EQ(c.contacts[0].otherCollider, ground);
    // Fell 2 m: about 6.26 m/s downwards, seen from the ball as the floor coming up.
    float impact = std::sqrt(2.0f * 9.81f * 2.0f);
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.35f);

    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.rigidbody, ball);
    EXPECT_EQ(g.gameObject, &ball->gameObject());
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(g.relativeVelocity.y, -impact, 0.35f);
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    BoxCollider* ground = floor();
    GameObject* body = engine.createObject("Cart");
    body->transform().setPosition({0, 1, 0});
    auto* rb = body->addComponent<Rigidbody>();
    auto* bodyLog = body->addComponent<ContactRecorder>();
    GameObject* wheel = engine.createObject("Wheel", body);
    wheel->transform().setLocalPosition({0, -0.3f, 0});
    wheel->addComponent<SphereCollider>()->radius = 0.2f;
    auto* wheelLog = wheel->addComponent<ContactRecorder>();
    steps(120);
    ASSERT_EQ(wheelLog->collisions.size(), 1u);
    ASSERT_EQ(bodyLog->collisions.size(), 1u);
    EXPECT_EQ(bodyLog->collisions[0].collider, ground);
    EXPECT_EQ(bodyLog->collisions[0].contacts[0].thisCollider, wheel->getComponent<SphereCollider>());
    // The compound's only collider sits 0.3 m below the body's origin.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(rb->transform().position(), body->transform().position());
}

TEST_F(ContactsTest, EachNewTouchIsReportedAgainAfterTheBodiesPartAndMeetAgain) {
    Rigidbody* a = sphere("A", {-2, 1, 0}, 0.5f);
    Rigidbody* b = sphere("B", {2, 1, 0}, 0.5f);
    for (Rigidbody* rb : {a, b}) {
        rb->useGravity = false;
        rb->drag = 0;
    }
    auto* aLog = a->gameObject().addComponent<ContactRecorder>();
    a->setVelocity({4, 0, 0});
    b->setVelocity({-4, 0, 0});
    steps(60);
    ASSERT_EQ(aLog->collisions.size(), 1u);
    EXPECT_EQ(aLog->collisions[0].rigidbody, b);
    EXPECT_NEAR(aLog->collisions[0].relativeVelocity.x, -8.0f, 0.05f);
    EXPECT_NEAR(aLog->collisions[0].contacts[0].normal.x, -1.0f, 0.01f);
    EXPECT_NEAR(aLog->collisions[0].contacts[0].point.x, a->transform().position().x + 0.5f, 0.2f);
    // They bounced apart; put them back and let them meet once more.
    a->transform().setPosition({-2, 1, 0});
    b->transform().setPosition({2, 1, 0});
    a->setVelocity({4, 0, 0});
    b->setVelocity({0, 0, 0});
    steps(60);
    EXPECT_EQ(aLog->collisions.size(), 2u);
}

// A ball meets a box or a capsule through a closed-form contact; the pair's order in Bullet follows
// which of the two was made first, so both orders are dropped.
TEST_F(ContactsTest, BallLandsOnATiltedBoxAndOnACapsuleWhicheverWasMadeFirst) {
    struct Drop {
        const char* name;
        bool capsule;
        bool ballFirst;
    };
    const Drop drops[] = {
        {"box, made first", false, false},
        {"box, made after the ball", false, true},
        {"capsule, made first", true, false},
        {"capsule, made after the ball", true, true},
    };
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    std::vector<ContactRecorder*> logs;
    std::vector<Collider*> targets;
    for (size_t i = 0; i < std::size(drops); ++i) {
        const glm::vec3 at{0, 1, 3.0f * float(i)};
        Rigidbody* ball = nullptr;
        if (drops[i].ballFirst) ball = sphere("Ball", at + glm::vec3(0, 1, 0), 0.1f);
        GameObject* o = engine.createObject(drops[i].capsule ? "Rod" : "Ramp");
        o->transform().setPosition(at);
        if (drops[i].capsule) {
            auto* c = o->addComponent<CapsuleCollider>();
            c->radius = 0.2f;
            c->height = 2.0f;
            c->direction = 0; // lying along x
            targets.push_back(c);
        } else {
            o->transform().setRotation(tilt);
            o->addComponent<BoxCollider>()->size = {2, 0.4f, 2};
            targets.push_back(o->getComponent<BoxCollider>());
        }
        if (!ball) ball = sphere("Ball", at + glm::vec3(0, 1, 0), 0.1f);
        logs.push_back(ball->gameObject().addComponent<ContactRecorder>());
    }
    steps(40); // a fall of 0.7 m takes about 0.38 s
    for (size_t i = 0; i < std::size(drops); ++i) {
        SCOPED_TRACE(drops[i].name);
        ASSERT_FALSE(logs[i]->collisions.empty());
        const Collision& c = logs[i]->collisions[0];
        EXPECT_EQ(c.collider, targets[i]);
        ASSERT_EQ(c.contactCount, 1);
        // From the other shape towards the ball: the box's tilted up axis, or straight up off the rod.
        const glm::vec3 up = drops[i].capsule ? glm::vec3(0, 1, 0) : tilt * glm::vec3(0, 1, 0);
        EXPECT_GT(glm::dot(c.contacts[0].normal, up), 0.999f);
        // The point lies on the other shape's surface: the box's top face, or the rod's top line.
        const glm::vec3 local = glm::inverse(targets[i]->transform().rotation()) *
                                (c.contacts[0].point - targets[i]->transform().position());
        EXPECT_NEAR(local.y, 0.2f, 2e-3f); // both stand 0.2 m above their centre line
        // Met at the speed of the fall, seen from the ball as the shape coming up at it.
        EXPECT_GT(glm::dot(c.relativeVelocity, up), 2.5f);
    }
}

// A projectile switches its collider off when it hits and on again when it is fired once more: its
// body flies on without colliding in between, and then meets things as before.
TEST_F(ContactsTest, BodyWithItsColliderOffFallsThroughAndLandsWhenItComesBackOn) {
    floor();
    staticBox("Board", {0, 1, 0}, {2, 0.05f, 2});
    Rigidbody* ball = sphere("Ball", {0, 1.3f, 0}, 0.1f);
    auto* log = ball->gameObject().addComponent<ContactRecorder>();
    auto* collider = ball->getComponent<SphereCollider>();
    steps(60);
    EXPECT_NEAR(ball->transform().position().y, 1.025f + 0.1f, 3e-3f) << "rests on the board";

    collider->setEnabled(false);
    steps(15); // a quarter of a second falls about 0.3 m
    EXPECT_LT(ball->transform().position().y, 0.95f) << "fell through the board";
    EXPECT_GT(ball->transform().position().y, 0.3f);
    collider->setEnabled(true);
    steps(90);
    EXPECT_NEAR(ball->transform().position().y, 0.1f, 3e-3f) << "rests on the floor";
    ASSERT_EQ(log->collisions.size(), 2u);
    EXPECT_EQ(log->collisions[0].gameObject->name(), "Board");
    EXPECT_EQ(log->collisions[1].gameObject->name(), "Floor");

    // Off and on again within one frame changes nothing.
    collider->setEnabled(false);
    collider->setEnabled(true);
    steps(30);
    EXPECT_NEAR(ball->transform().position().y, 0.1f, 3e-3f);
    EXPECT_EQ(log->collisions.size(), 2u);
}

// A pooled projectile's round: its collider goes off at the hit while it still flies, the object is
// put away, the collider comes back on while it is away, and the object is launched again.
TEST_F(ContactsTest, BodyPutAwayWithItsColliderOffHitsAgainWhenLaunchedAgain) {
    floor();
    staticBox("Board", {0, 1, 0}, {2, 0.05f, 2});
    Rigidbody* ball = sphere("Ball", {0, 1.3f, 0}, 0.1f);
    auto* log = ball->gameObject().addComponent<ContactRecorder>();
    auto* collider = ball->getComponent<SphereCollider>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        steps(60);
        EXPECT_NEAR(ball->transform().position().y, 1.025f + 0.1f, 3e-3f) << "rests on the board";
        ASSERT_EQ(log->collisions.size(), size_t(round) + 1);
        EXPECT_EQ(log->collisions.back().gameObject->name(), "Board");

        collider->setEnabled(false);
        steps(3);
        EXPECT_LT(ball->transform().position().y, 1.12f) << "falls with its collider off";
        ball->gameObject().setActive(false);
        steps(2);
        collider->setEnabled(true);
        steps(2);
        ball->transform().setPosition({0.3f * float(round), 1.3f, 0});
        ball->setVelocity(glm::vec3(0.0f));
        ball->gameObject().setActive(true);
    }
    steps(60);
    EXPECT_NEAR(ball->transform().position().y, 1.025f + 0.1f, 3e-3f);
    EXPECT_EQ(log->collisions.size(), 4u);
}

TEST_F(ContactsTest, TriggerReportsToBothSidesAndDoesNotStopTheBody) {
    floor();
    GameObject* zone = engine.createObject("Zone");
    zone->transform().setPosition({0, 1.5f, 0});
    auto* box = zone->addComponent<BoxCollider>();
    box->size = {2, 0.5f, 2};
    box->isTrigger = true;
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    Rigidbody* ball = sphere("Ball", {0, 4, 0}, 0.25f);
    auto* ballLog = ball->gameObject().addComponent<ContactRecorder>();

    for (int i = 0; i < 120; ++i) {
        steps(1);
        float y = ball->transform().position().y;
        if (y > 1.0f && y < 2.0f) {
            EXPECT_LT(ball->velocity().y, -4.0f) << "falls through the zone at full speed";
        }
    }
    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_EQ(zoneLog->triggers[0], ball->getComponent<SphereCollider>());
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0], box);
    EXPECT_TRUE(zoneLog->collisions.empty());
    // Its only collision is the floor.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    EXPECT_EQ(ballLog->collisions[0].gameObject->name(), "Floor");
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
}

TEST_F(ContactsTest, ThinBoardsKeepTheirSize) {
    // Thinner than Bullet's default box margin: a shelf board and a crate resting on it.
    staticBox("Board", {0, 1, 0}, {2, 0.03f, 2});
    // Dropped from low enough that a step never moves them farther than they are thick.
    Rigidbody* crate = box("Crate", {0.3f, 1.1f, 0}, {0.4f, 0.05f, 0.4f});
    Rigidbody* ball = sphere("Ball", {-0.5f, 1.2f, 0}, 0.1f);
    GameObject* rod = engine.createObject("Rod");
    rod->transform().setPosition({0, 1.2f, 0.6f});
    auto* capsule = rod->addComponent<CapsuleCollider>();
    capsule->radius = 0.05f;
    capsule->height = 0.6f;
    capsule->direction = 0;
    auto* rodBody = rod->addComponent<Rigidbody>();
    steps(120);
    EXPECT_NEAR(rodBody->transform().position().y, 1.015f + 0.05f, 3e-3f);
    EXPECT_NEAR(crate->transform().position().y, 1.015f + 0.025f, 3e-3f);
    EXPECT_NEAR(ball->transform().position().y, 1.015f + 0.1f, 3e-3f);
}

TEST_F(ContactsTest, IgnoredLayersPassThroughEachOther) {
    floor();
    world->ignoreLayerCollision(3, 3);
    EXPECT_FALSE(world->layersCollide(3, 3));
    EXPECT_TRUE(world->layersCollide(3, 0));
    Rigidbody* low = sphere("Low", {0, 0.5f, 0}, 0.5f);
    Rigidbody* high = sphere("High", {0, 2, 0}, 0.5f);
    low->getComponent<SphereCollider>()->layer = 3;
    high->getComponent<SphereCollider>()->layer = 3;
    steps(120);
    EXPECT_NEAR(high->transform().position().y, 0.5f, 0.05f) << "falls through the other ball";
}

TEST_F(ContactsTest, ObjectDestroyedInItsCallbackDoesNotBreakTheStep) {
    floor();
    for (int i = 0; i < 3; ++i)
        sphere("Ball", {float(i), 1.0f, 0}, 0.3f)->gameObject().addComponent<Breaker>();
    steps(90);
    EXPECT_EQ(engine.find("Ball"), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({{0, 3, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
}

} // namespace
} // namespace physics_test

namespace physics_test {
namespace {

// A body of two spheres on children: a compound whose parts are told apart in contacts and rays.
TEST_F(ContactsTest, CompoundBodyTellsItsCollidersApart) {
    BoxCollider* ground = floor();
    staticBox("Step", {1, 0.25f, 0}, {1, 0.5f, 1}); // lifts the right ball: it lands first
    GameObject* body = engine.createObject("Dumbbell");
    body->transform().setPosition({0, 2, 0});
    auto* rb = body->addComponent<Rigidbody>();
    SphereCollider* ends[2];
    ContactRecorder* logs[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* end = engine.createObject(i == 0 ? "Left" : "Right", body);
        end->transform().setLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
        ends[i] = end->addComponent<SphereCollider>();
        ends[i]->radius = 0.25f;
        logs[i] = end->addComponent<ContactRecorder>();
    }
    steps(1);
    RaycastHit hit;
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? -1.0f : 1.0f;
        ASSERT_TRUE(world->raycast({{x, 5, 0}, {0, -1, 0}}, 10, hit));
        EXPECT_EQ(hit.collider, ends[i]);
        EXPECT_EQ(hit.rigidbody, rb);
    }
    steps(120);
    ASSERT_FALSE(logs[1]->collisions.empty());
    EXPECT_EQ(logs[1]->collisions[0].gameObject->name(), "Step");
    EXPECT_EQ(logs[1]->collisions[0].contacts[0].thisCollider, ends[1]);
    ASSERT_FALSE(logs[0]->collisions.empty());
    EXPECT_EQ(logs[0]->collisions[0].collider, ground);
    EXPECT_EQ(logs[0]->collisions[0].contacts[0].thisCollider, ends[0]);
    // The centre of mass sits between the balls, so it tips over to rest on the floor and the step.
    EXPECT_LT(ends[0]->transform().position().y, ends[1]->transform().position().y);
}

} // namespace
} // namespace physics_test
