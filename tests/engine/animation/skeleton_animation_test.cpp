// A skeleton clip moves many bones on one clock: a looping walk keeps its legs in opposite phase
// cycle after cycle, a missing bone is reported and skipped, and stopping puts every bone back.
#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A small skeleton of hips and two legs is played through SkeletonAnimation, and the tests read
// the pitch of each leg. The first clip added, the walk, starts by itself on the first frame
// unless another name is set before then. Both stopping and switching clips release the bones at
// once, without waiting for a frame.
constexpr double kDt = 1.0 / 60.0;

// For a pure turn about x, the quaternion holds sin and cos of half the angle in x and w, so this
// gives a signed pitch. It means nothing once other axes are involved.
float pitchOf(const Transform& t) {
    glm::quat q = t.localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

struct Walker : ::testing::Test {
    Engine engine;
    GameObject* body = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
    SkeletonAnimation* animation = nullptr;
    void SetUp() override {
        body = engine.createObject("Walker");
        GameObject* hips = engine.createObject("Hips", body);
        left = &engine.createObject("LeftUpLeg", hips)->transform();
        right = &engine.createObject("RightUpLeg", hips)->transform();
        // The offset gives the rotation-only check a position that could be lost.
        left->setLocalPosition({0.1f, 0, 0});
        animation = body->addComponent<SkeletonAnimation>();
        // The tracks have zero length of their own; the walk's length and looping govern them. A
        // phase of 0.5 puts the right leg half a cycle behind.
        animation->addClip(
            SkeletonClip::make("walk", 1.0f, true)
                .track("LeftUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 30, 1))
                .track("RightUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 30, 1, 0.5f)));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
};

TEST_F(Walker, LegsSwingInOppositePhaseCycleAfterCycleAndStopPutsThemBack) {
    frames(15); // a quarter cycle: left forward at its peak, right back
    EXPECT_NEAR(pitchOf(*left), 30.0f, 0.5f);
    EXPECT_NEAR(pitchOf(*right), -30.0f, 0.5f);
    frames(60 * 20); // twenty cycles later, the same place in the cycle
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(pitchOf(*left), 30.0f, 0.5f);
    EXPECT_NEAR(pitchOf(*right), -30.0f, 0.5f);
    EXPECT_EQ(left->localPosition(), glm::vec3(0.1f, 0, 0)) << "rotation only";
    animation->stop();
    EXPECT_NEAR(pitchOf(*left), 0.0f, 1e-4f);
    EXPECT_NEAR(pitchOf(*right), 0.0f, 1e-4f);
}

TEST_F(Walker, ABoneTheSkeletonLacksIsReportedAndTheOthersStillMove) {
    animation->addClip(SkeletonClip::make("limp", 1.0f, true)
                           .track("LeftUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 20, 1))
                           .track("Tail", ProceduralClip::make("", 0).swing({0, 1, 0}, 20, 1)));
    // Set before the first frame, so "limp" starts instead of the walk.
    animation->clip = "limp";
    log::Capture log;
    frames(15);
    EXPECT_TRUE(log.contains("has no bone 'Tail'"));
    EXPECT_NEAR(pitchOf(*left), 20.0f, 0.5f);
    EXPECT_NEAR(pitchOf(*right), 0.0f, 1e-4f);
}

TEST_F(Walker, AOneShotClipEndsAtTheRestPose) {
    animation->addClip(
        SkeletonClip::make("kick", 0.5f)
            .track("RightUpLeg", ProceduralClip::make("", 0).swing({1, 0, 0}, 40, 1, 0.0f, 10.0f)));
    frames(1);
    ASSERT_TRUE(animation->play("kick"));
    // One frame of walking had already tilted the left leg by about 3°.
    EXPECT_NEAR(pitchOf(*left), 0.0f, 1e-4f) << "the walk let go of its bones";
    frames(10);
    EXPECT_GT(std::abs(pitchOf(*right)), 5.0f);
    // That makes 40 frames, past the 30 that the 0.5 s clip lasts.
    frames(30);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(pitchOf(*right), 0.0f, 1e-4f);
}

} // namespace
