// The legacy Animation: the default clip plays on start, one-shot clips end at the rest pose, looping
// ones play until stopped, unknown names are refused with a warning.
#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct AnimationTest : ::testing::Test {
    Engine engine;
    GameObject* object = nullptr;
    Animation* animation = nullptr;
    void SetUp() override {
        object = engine.createObject("Coin");
        object->transform().setLocalPosition({0, 1, 0});
        animation = object->addComponent<Animation>();
        animation->addClip(ProceduralClip::make("pop", 0.5f).scalePulse(1.5f).punch({0, 0.3f, 0}));
        animation->addClip(ProceduralClip::make("hover", 1, true).bob({0, 0.1f, 0}, 1));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
};

TEST_F(AnimationTest, TheDefaultClipPlaysOnStartOnceAndEndsAtRest) {
    frames(1);
    EXPECT_TRUE(animation->isPlaying("pop")) << "the first clip added is the default";
    EXPECT_FALSE(animation->isPlaying("hover"));
    EXPECT_GT(object->transform().localPosition().y, 1.0f);
    frames(28);
    EXPECT_TRUE(animation->isPlaying());
    frames(1); // 30 frames: 0.5 s
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
    frames(30);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, ANamedDefaultWaitsForItsObjectWhenNotAutomatic) {
    animation->clip = "hover";
    frames(1);
    EXPECT_TRUE(animation->isPlaying("hover"));

    GameObject* still = engine.createObject("Still");
    auto* quiet = still->addComponent<Animation>();
    quiet->playAutomatically = false;
    quiet->addClip(ProceduralClip::make("pop", 0.5f).scalePulse(1.5f));
    frames(3);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(still->transform().localScale(), glm::vec3(1));
}

TEST_F(AnimationTest, LoopingClipsPlayUntilStoppedAndPlayRestarts) {
    frames(1);
    EXPECT_TRUE(animation->play("hover"));
    EXPECT_FALSE(animation->isPlaying("pop"));
    frames(315); // 5.25 s: at the top of a bob
    EXPECT_TRUE(animation->isPlaying("hover"));
    EXPECT_NEAR(object->transform().localPosition().y, 1.1f, 1e-3f);
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0, 1, 0));

    // Replaying a one-shot mid-way starts it over from the rest pose, not from where it was.
    animation->play("pop");
    frames(20);
    animation->play("pop");
    frames(29);
    EXPECT_TRUE(animation->isPlaying("pop"));
    frames(1);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(object->transform().localScale(), glm::vec3(1));
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedWithAWarning) {
    frames(1);
    log::Capture capture;
    EXPECT_FALSE(animation->play("explode"));
    EXPECT_TRUE(capture.contains("'explode' does not exist"));
    EXPECT_TRUE(animation->isPlaying("pop")) << "what played goes on";

    GameObject* bare = engine.createObject("Bare");
    auto* empty = bare->addComponent<Animation>();
    frames(1); // start with nothing to play: quiet
    EXPECT_FALSE(empty->play());
    EXPECT_TRUE(capture.contains("no clip"));
}

} // namespace

// A lid that opens: the turn waits for its start, ends at its full angle and stays there until the
// next play or a stop puts the rest pose back.
TEST(AnimationHoldingItsLastPose, ATurnEndsAtItsAngleAndStaysUntilStopped) {
    Engine engine;
    GameObject* lid = engine.createObject("Lid");
    auto* animation = lid->addComponent<Animation>();
    animation->playAutomatically = false;
    animation->addClip(ProceduralClip::make("open", 1.0f).turn({1, 0, 0}, -90, 0.5f).holdLastPose());
    auto angleAboutX = [&] { return glm::degrees(glm::angle(lid->transform().localRotation())); };
    engine.frame(kDt);
    ASSERT_TRUE(animation->play("open"));
    for (int i = 0; i < 27; ++i)
        engine.frame(kDt);
    EXPECT_NEAR(angleAboutX(), 0.0f, 1e-3f) << "still before the turn's start";
    for (int i = 0; i < 60; ++i)
        engine.frame(kDt);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(angleAboutX(), 90.0f, 1e-2f);
    EXPECT_LT(lid->transform().localRotation().x, 0.0f) << "turned the way asked";
    animation->stop();
    EXPECT_NEAR(angleAboutX(), 0.0f, 1e-3f);
}
