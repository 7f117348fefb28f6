// The pose rig on a real engine: a bool-held animator state brings the figure's joints to that
// state's pose over the blend, the next state blends on from wherever the joints are, the default
// state brings the rest back, a missing joint warns and the rest still pose, a copy poses its own.
#include "engine/animation/animator.h"
#include "engine/animation/pose_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct PoseRigTest : ::testing::Test {
    Engine engine;
    GameObject* figure = nullptr;
    GameObject* arm = nullptr;
    GameObject* hips = nullptr;
    Animator* animator = nullptr;
    PoseRig* rig = nullptr;
    const glm::quat armRest = quatFromEulerDegrees({0, 0, 10});

    void SetUp() override {
        figure = engine.createObject("Figure");
        hips = engine.createObject("Hips", figure);
        hips->transform().setLocalPosition({0, 1, 0});
        arm = engine.createObject("Arm", hips); // a grandchild: joints are found at any depth
        arm->transform().setLocalRotation(armRest);
        animator = figure->addComponent<Animator>();
        for (const char* s : {"up", "sit"})
            animator->addState({s, "", s, ProceduralClip::idle(s), ""});
        rig = figure->addComponent<PoseRig>();
        rig->blendSeconds = 0.25f;
        rig->addPose({"up", {{"Arm", {0, 0, 150}}}});
        rig->addPose({"sit", {{"Arm", {-90, 0, 0}}, {"Hips", {0, 0, 0}, {0, -0.8f, 0}}}});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    static float angleBetween(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST_F(PoseRigTest, AStateBlendsTheJointsToItsPoseAndTheDefaultStateBackToRest) {
    frames(2);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), armRest), 1e-3f);
    animator->setBool("up", true);
    const glm::quat up = armRest * quatFromEulerDegrees({0, 0, 150});
    frames(6); // a tenth of a second: under way, not there
    const float along = angleBetween(arm->transform().localRotation(), armRest);
    EXPECT_GT(along, 10.0f);
    EXPECT_LT(along, 140.0f);
    frames(20);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), up), 1e-2f);
    EXPECT_EQ(rig->targetState(), "up");

    animator->setBool("up", false);
    frames(30);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), armRest), 1e-2f);
    EXPECT_EQ(hips->transform().localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(PoseRigTest, ThePoseMovesJointsAsWellAsTurningThemAndTheNextPoseStartsWhereTheJointsAre) {
    animator->setBool("sit", true);
    frames(30);
    EXPECT_NEAR(hips->transform().localPosition().y, 0.2f, 1e-4f);
    animator->setBool("sit", false);
    animator->setBool("up", true);
    frames(2); // through the default state and on to "up" without a jump back to rest
    EXPECT_GT(angleBetween(arm->transform().localRotation(), armRest), 60.0f);
    frames(30);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), armRest * quatFromEulerDegrees({0, 0, 150})),
              1e-2f);
    EXPECT_NEAR(hips->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(PoseRigTest, AMissingJointWarnsOnceAndTheOthersStillPose) {
    rig->addPose({"up", {{"Tail", {0, 90, 0}}, {"Arm", {0, 0, 150}}}});
    log::Capture capture;
    animator->setBool("up", true);
    frames(30);
    EXPECT_TRUE(capture.contains("no joint named 'Tail'"));
    EXPECT_LT(angleBetween(arm->transform().localRotation(), armRest * quatFromEulerDegrees({0, 0, 150})),
              1e-2f);
}

// As the Animator does, a copy takes the pose it was copied in as its rest, and poses its own joints.
TEST_F(PoseRigTest, ACopyPosesItsOwnJointsFromThePoseItWasCopiedIn) {
    animator->setBool("up", true);
    frames(30);
    const glm::quat up = armRest * quatFromEulerDegrees({0, 0, 150});
    GameObject* copy = engine.instantiate(*figure);
    GameObject* copyArm = copy->findChild("Hips/Arm");
    ASSERT_NE(copyArm, nullptr);
    copy->getComponent<Animator>()->setBool("up", false);
    copy->getComponent<Animator>()->setBool("sit", true);
    frames(30);
    EXPECT_LT(angleBetween(copyArm->transform().localRotation(), up * quatFromEulerDegrees({-90, 0, 0})),
              1e-2f);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), up), 1e-2f) << "the original keeps its pose";
    EXPECT_NEAR(hips->transform().localPosition().y, 1.0f, 1e-4f);
}

} // namespace
