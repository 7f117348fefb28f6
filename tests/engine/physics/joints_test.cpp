// Joints: a hinge turns about its axis only and stops at its limits with the angle signed as
// documented, a cone keeps its swing, pins and welds hold, and joined bodies pass through each other.
#include "support/physics_test_scene.h"

#include <cmath>

namespace physics_test {
namespace {

using JointsTest = PhysicsScene;

// A 1 m bar hanging below a hinge to the world at (0, 2, 0), free to turn about x.
HingeJoint* hangingBar(PhysicsScene& s, Rigidbody*& bar) {
    bar = s.box("Bar", {0, 1.5f, 0}, {0.1f, 1.0f, 0.1f});
    auto* hinge = bar->gameObject().addComponent<HingeJoint>();
    hinge->anchor = {0, 0.5f, 0};
    hinge->axis = {1, 0, 0};
    return hinge;
}

TEST_F(JointsTest, HingeAngleFollowsTheRightHandRuleAboutItsAxis) {
    Rigidbody* bar = nullptr;
    HingeJoint* hinge = hangingBar(*this, bar);
    bar->useGravity = false;
    bar->angularDrag = 0;
    steps(1);
    // Spun about +x: the lower end swings towards -z, the angle grows. About the pivot the bar turns at
    // a quarter of the spin given about its centre (I = mL²/12 against mL²/3): 0.5 rad/s, 14° in 0.5 s.
    bar->setAngularVelocity({2, 0, 0});
    steps(30);
    EXPECT_NEAR(hinge->angle(), 14.3f, 1.5f);
    EXPECT_LT(bar->transform().position().z, -0.02f);
    EXPECT_NEAR(bar->transform().position().x, 0.0f, 1e-3f) << "turns about x only";
    glm::vec3 top = bar->transform().transformPoint({0, 0.5f, 0});
    EXPECT_NEAR(glm::length(top - glm::vec3(0, 2, 0)), 0.0f, 5e-3f) << "the pivot holds";
}

TEST_F(JointsTest, HingeStopsAtItsLimits) {
    struct Case {
        float spin;
        float limitAngle;
    };
    for (Case c : {Case{-6, 0.0f}, Case{6, 60.0f}}) {
        SCOPED_TRACE(c.spin);
        Engine e;
        e.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(e);
        GameObject* o = e.createObject("Bar");
        o->transform().setPosition({0, 1.5f, 0});
        o->addComponent<BoxCollider>()->size = {0.1f, 1.0f, 0.1f};
        auto* rb = o->addComponent<Rigidbody>();
        rb->useGravity = false;
        auto* hinge = o->addComponent<HingeJoint>();
        hinge->anchor = {0, 0.5f, 0};
        hinge->useLimits = true;
        hinge->minAngle = 0;
        hinge->maxAngle = 60;
        e.frame(kDt);
        float extreme = 0;
        for (int i = 0; i < 60; ++i) {
            rb->setAngularVelocity({c.spin, 0, 0});
            e.frame(kDt);
            extreme = c.spin > 0 ? std::max(extreme, hinge->angle()) : std::min(extreme, hinge->angle());
        }
        EXPECT_NEAR(hinge->angle(), c.limitAngle, 3.0f);
        EXPECT_NEAR(extreme, c.limitAngle, 8.0f);
    }
}

TEST_F(JointsTest, ConeTwistKeepsTheSwingInsideItsCone) {
    Rigidbody* bar = box("Bar", {0, 1.5f, 0}, {0.1f, 1.0f, 0.1f});
    auto* cone = bar->gameObject().addComponent<ConeTwistJoint>();
    cone->anchor = {0, 0.5f, 0};
    cone->axis = {0, 1, 0};
    cone->swingLimit1 = cone->swingLimit2 = 30;
    cone->twistLimit = 20;
    steps(1);
    float worst = 0;
    for (int i = 0; i < 120; ++i) {
        bar->addForce({30, 0, 20}); // pushes the bar out sideways
        steps(1);
        glm::vec3 down = bar->transform().rotation() * glm::vec3(0, -1, 0);
        worst = std::max(worst, glm::degrees(std::acos(glm::clamp(-down.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(worst, 20.0f) << "the force did swing it";
    EXPECT_LT(worst, 40.0f) << "a soft limit, but a limit";
}

TEST_F(JointsTest, JoinedBodiesPassThroughEachOtherUnlessAskedToCollide) {
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide);
        Engine e;
        e.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(e);
        // A static-held upper block and a lower block that starts overlapping it.
        GameObject* up = e.createObject("Upper");
        up->transform().setPosition({0, 2, 0});
        up->addComponent<BoxCollider>()->size = glm::vec3(1);
        auto* upper = up->addComponent<Rigidbody>();
        upper->isKinematic = true;
        GameObject* lo = e.createObject("Lower");
        lo->transform().setPosition({0, 1.6f, 0});
        lo->addComponent<BoxCollider>()->size = glm::vec3(1);
        auto* lower = lo->addComponent<Rigidbody>();
        lower->useGravity = false;
        auto* pin = lo->addComponent<PinJoint>();
        pin->connectedBody = upper;
        pin->anchor = {0, 0.4f, 0};
        pin->enableCollision = collide;
        auto* log = lo->addComponent<ContactRecorder>();
        for (int i = 0; i < 30; ++i)
            e.frame(kDt);
        EXPECT_EQ(log->collisions.size(), collide ? 1u : 0u);
    }
}

TEST_F(JointsTest, PinAndFixedJointsHoldABodyUnderGravity) {
    Rigidbody* pinned = box("Pinned", {0, 2, 0}, glm::vec3(0.4f));
    auto* pin = pinned->gameObject().addComponent<PinJoint>();
    pin->anchor = {0.2f, 0.2f, 0};
    Rigidbody* welded = box("Welded", {3, 2, 0}, glm::vec3(0.4f));
    welded->gameObject().addComponent<FixedJoint>();
    steps(300);
    glm::vec3 pivot = pinned->transform().transformPoint({0.2f, 0.2f, 0});
    EXPECT_NEAR(glm::length(pivot - glm::vec3(0.2f, 2.2f, 0)), 0.0f, 0.01f);
    EXPECT_LT(pinned->transform().position().y, 2.0f) << "hangs below its pin";
    EXPECT_NEAR(glm::length(welded->transform().position() - glm::vec3(3, 2, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(std::abs(glm::dot(welded->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

} // namespace
} // namespace physics_test
