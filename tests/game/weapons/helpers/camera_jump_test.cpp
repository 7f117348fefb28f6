// The camera shake: random offsets on the camera's local x and y within the strength, at most one a
// frame and one every jumpCD, the camera back at rest when the shake ends, and two overlapping shakes,
// which leave the camera where the second one found it; with the player's reduced motion on, no shake.
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/store/prefs_store.h"
#include "game/core/prefs_keys.h"
#include "game/weapons/helpers/camera_jump.h"

#include <optional>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace engine;

class CameraJump : public ::testing::Test {
protected:
    Engine engine;
    GameObject* rig = nullptr;
    game::cameraJump* jump = nullptr;
    const glm::vec3 rest{0.5f, 2.0f, 5.0f};

    void SetUp() override {
        // Under a turned parent: the offsets are the camera's local ones.
        rig = engine.createObject("Rig");
        rig->transform().setEulerAngles({0, 40, 0});
        GameObject* cam = engine.createObject("Main Camera", rig);
        cam->transform().setLocalPosition(rest);
        jump = cam->addComponent<game::cameraJump>();
        engine.frame(1.0 / 60.0);
    }
    glm::vec3 local() const { return jump->transform().localPosition(); }
};

TEST_F(CameraJump, ShakesWithinTheStrengthOnLocalXAndYAndComesBackToRest) {
    jump->strength = 0.1f;
    jump->jumpCD = 0.0f;
    jump->jumpLength = 0.5f;
    jump->camera_jump();
    std::set<float> xs;
    for (int frame = 0; frame < 25; ++frame) {
        engine.frame(1.0 / 60.0);
        const glm::vec3 p = local();
        EXPECT_LE(std::abs(p.x - rest.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(p.y - rest.y), 0.1f + 1e-6f);
        EXPECT_FLOAT_EQ(p.z, rest.z);
        xs.insert(p.x);
    }
    EXPECT_GT(xs.size(), 10u) << "a new offset every frame";
    EXPECT_TRUE(jump->shaking());
    for (int frame = 0; frame < 10; ++frame)
        engine.frame(1.0 / 60.0);
    EXPECT_FALSE(jump->shaking());
    EXPECT_EQ(local(), rest);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(local(), rest) << "and stays there";
}

TEST_F(CameraJump, JoltsAtMostOnceAFrameAndOnceEveryCooldown) {
    struct Case {
        float jumpCD;
        int frames; // of 1/100 s
        int leastJolts, mostJolts;
    };
    // A wait, even of 0 s, ends in a later frame: with no cooldown the camera moves every other frame.
    for (Case c : {Case{0.0f, 20, 10, 20}, Case{0.05f, 20, 3, 5}, Case{0.2f, 20, 1, 1}}) {
        SCOPED_TRACE(c.jumpCD);
        jump->jumpCD = c.jumpCD;
        jump->jumpLength = 10.0f;
        jump->camera_jump();
        int jolts = 0;
        glm::vec3 before = local();
        for (int i = 0; i < c.frames; ++i) {
            engine.frame(0.01);
            if (local() != before) ++jolts;
            before = local();
        }
        EXPECT_LE(jolts, c.mostJolts);
        EXPECT_GE(jolts, c.leastJolts);
        engine.frame(20.0); // the shake ends
        jump->transform().setLocalPosition(rest);
    }
}

// Kept as it is: the second shake takes the shaken position as its rest, and the first one's end puts
// the camera there and stops the jolts, with the second still counting down.
TEST_F(CameraJump, OverlappingShakesLeaveTheCameraWhereTheSecondFoundIt) {
    jump->jumpCD = 0.0f;
    jump->jumpLength = 0.5f;
    jump->camera_jump();
    for (int frame = 0; frame < 12; ++frame)
        engine.frame(1.0 / 60.0);
    const glm::vec3 shaken = local();
    ASSERT_NE(shaken, rest);
    jump->camera_jump();
    EXPECT_EQ(jump->restPosition(), shaken);
    for (int frame = 0; frame < 70; ++frame)
        engine.frame(1.0 / 60.0);
    EXPECT_FALSE(jump->shaking());
    EXPECT_EQ(local(), shaken);
}

// The choice is read when the camera starts: on, a shot's call leaves the camera still and at rest.
TEST(CameraJumpReducedMotion, ShakesOnlyWhenReducedMotionIsOff) {
    struct Case {
        std::optional<int> stored;
        bool shakes;
    };
    for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Engine engine;
        if (c.stored) engine.prefs().setInt(game::prefs_keys::ReducedMotion, *c.stored);
        GameObject* cam = engine.createObject("Main Camera");
        const glm::vec3 rest{0, 1.6f, 4};
        cam->transform().setLocalPosition(rest);
        auto* jump = cam->addComponent<game::cameraJump>();
        jump->jumpCD = 0.0f;
        engine.frame(1.0 / 60.0);
        jump->camera_jump();
        bool moved = false;
        for (int frame = 0; frame < 10; ++frame) {
            engine.frame(1.0 / 60.0);
            moved = moved || cam->transform().localPosition() != rest;
        }
        EXPECT_EQ(jump->shaking(), c.shakes);
        EXPECT_EQ(moved, c.shakes);
    }
}

} // namespace
