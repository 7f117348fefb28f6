// The showcase's motion helpers on a bare engine with scripted keys: girar's rolls and its 361-degree
// turn, mover's 20-step slides, the fan, turntable and top speeds per frame and per second, and the
// physics step rate with its refusal of rates that are not positive.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/showcase/girar.h"
#include "game/showcase/mover.h"
#include "game/showcase/physics_update_rate.h"
#include "game/showcase/rotate_object.h"
#include "game/showcase/rotatefan.h"
#include "game/showcase/spin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

// Steps a bare engine frame by frame and compares the pose each component leaves with one worked
// out by hand. MotionScene holds the engine and a key queue; a test makes an object, adds a
// component and runs frames, with a first frame for starting wherever keys are then queued.
// Expected rotations are the starting one multiplied on the right by turn(), which makes the axis
// the object's own, and degreesBetween() measures the gap. Tests with a table of cases destroy
// their object after each case, so that it takes no part in the next.
constexpr double kDt = 1.0 / 60.0;

// How far apart two rotations are, in degrees (0 to 180); by the half-angle's sine, which stays
// precise near 0 where an arc cosine would not.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    // The rotation leading from a to b, the identity when they agree. Normalising first keeps
    // rounding in the quaternions' length out of the angle.
    const glm::quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    // q and -q are the same rotation, so the sign of w is dropped. For a 361-degree turn the half
    // angle is 180.5: w is about -1 and the sine's size 0.0087, which gives 1 degree rather than
    // 359 or 361.
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(r.x, r.y, r.z)), std::abs(r.w)));
}

// Degrees may go past a full circle, but the result is only an orientation: 361 gives the same
// pose as 1, so a test that must tell them apart also has to look along the way.
glm::quat turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A prop pitched and yawed, so that its own axes are none of the world's: a turn about the wrong axis
// shows.
const glm::vec3 kTilted{30, 40, 0};

struct MotionScene : ::testing::Test {
    Engine engine;
    // Borrowed: the engine holds the service once SetUp has handed it over.
    Input* input = nullptr;

    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // Taken before the move, which leaves the unique_ptr null.
        input = in.get();
        engine.addService(std::move(in));
    }
    GameObject* prop(const char* name = "Prop") {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition({2.8f, 0.5f, -1.0f});
        o->transform().setEulerAngles(kTilted);
        return o;
    }
    void frames(int n = 1, double dt = kDt) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    void down(const char* key) { input->queueKey(key, true); }
    void up(const char* key) { input->queueKey(key, false); }
    // Down for one frame, up the next, as a tap of the key.
    void press(const char* key) {
        // Both events go into the queue before a frame runs, so the release still needs a second
        // frame after the one that sees the key go down.
        down(key);
        up(key);
    }
};

TEST_F(MotionScene, GirarRollsAboutItsOwnForwardAxisWhileQOrEIsHeld) {
    const struct {
        std::vector<const char*> held;
        // 2.5 degrees a frame, so 25 after ten; q turns one way, e the other, and held together
        // they cancel.
        float degrees; // about local z after 10 frames
    } cases[] = {{{"q"}, 25.0f}, {{"e"}, -25.0f}, {{"q", "e"}, 0.0f}, {{}, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.empty() ? "none" : std::string(c.held[0]) + (c.held.size() > 1 ? "+e" : ""));
        GameObject* o = prop();
        o->addComponent<girar>();
        frames(); // started
        const glm::quat before = o->transform().rotation();
        for (const char* k : c.held)
            down(k);
        frames(10);
        for (const char* k : c.held)
            up(k);
        // The key-up events are queued just before these frames, so a roll that outlasted its key
        // would show as extra degrees.
        frames(3); // released: no further roll
        // On the right, the turn is about the prop's own z; turn() * before would be about the
        // world's.
        const glm::quat expected = before * turn(c.degrees, {0, 0, 1});
        EXPECT_LT(degreesBetween(o->transform().rotation(), expected), 0.01f);
        engine.destroyImmediate(o);
    }
}

TEST_F(MotionScene, OnePressOfZTurnsTheProp361DegreesAboutItsOwnUpAxisADegreeAFrame) {
    GameObject* o = prop();
    o->addComponent<girar>();
    frames();
    const glm::quat start = o->transform().rotation();
    press("z");
    frames(1);
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(1, {0, 1, 0})), 0.01f)
        << "the first degree in the frame of the press";
    // With the first frame this makes 180 steps; the next two calls bring the total to 360 and
    // then 361.
    frames(179);
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(180, {0, 1, 0})), 0.01f);
    frames(180);
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(360, {0, 1, 0})), 0.02f)
        << "360 frames in: back at the start";
    frames(1);
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(361, {0, 1, 0})), 0.02f)
        << "the 361st step";
    EXPECT_GT(degreesBetween(o->transform().rotation(), start), 0.98f) << "a degree past the start";
    const glm::quat end = o->transform().rotation();
    frames(30);
    // Compared exactly: a finished turn must leave the rotation alone, not merely close to where
    // it was.
    EXPECT_EQ(o->transform().rotation(), end) << "and there it stops";
    // The turn runs as an engine routine, which has to end and not idle on.
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(MotionScene, ASecondPressOfZWhileTheFirstTurnRunsTurnsBesideIt) {
    GameObject* o = prop();
    o->addComponent<girar>();
    frames();
    const glm::quat start = o->transform().rotation();
    press("z");
    frames(10);
    press("z");
    frames(10); // 20 of the first, 10 of the second
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(30, {0, 1, 0})), 0.01f);
    EXPECT_EQ(engine.runningRoutineCount(), 2u);
    // The first turn has 341 steps left and the second 351, so 400 frames finish both. Together
    // they make 722 degrees, 2 past the start.
    frames(400);
    EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(722, {0, 1, 0})), 0.05f);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(MotionScene, MoverSlidesTwentyUnitsAlongTheWorldXAxisOneAFrame) {
    const struct {
        const char* name;
        std::vector<const char*> keys; // pressed together in one frame
        // With both keys down two slides run at once, +1 and -1, and the crate stays where it is.
        float each;                    // x moved per frame while it slides
    } cases[] = {{"d", {"d"}, 1.0f}, {"a", {"a"}, -1.0f}, {"a and d together", {"a", "d"}, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Below a turned, scaled parent: the slide is in world units along the world's x all the same.
        GameObject* stand = engine.createObject("Stand");
        // With this parent, a step taken in local units would be halved and would point along the
        // world's z, failing the checks below.
        stand->transform().setEulerAngles({0, 90, 0});
        stand->transform().setLocalScale(glm::vec3(0.5f));
        GameObject* o = engine.createObject("Crate", stand);
        o->transform().setLocalPosition({1, 2, 3});
        o->transform().setLocalEulerAngles({0, 45, 10});
        o->addComponent<mover>();
        frames();
        const glm::vec3 start = o->transform().position();
        for (const char* k : c.keys)
            down(k);
        for (const char* k : c.keys)
            up(k);
        // Checked after each frame, so a jump of 20 units at once would fail; the first unit is
        // due in the frame of the press.
        for (int step = 1; step <= 20; ++step) {
            frames();
            const glm::vec3 p = o->transform().position();
            ASSERT_NEAR(p.x, start.x + c.each * float(step), 1e-4f) << "step " << step;
            ASSERT_NEAR(p.y, start.y, 1e-4f);
            ASSERT_NEAR(p.z, start.z, 1e-4f);
        }
        frames(10);
        EXPECT_NEAR(o->transform().position().x, start.x + 20.0f * c.each, 1e-4f) << "20 steps, no more";
        // In the case with both keys the position cannot show whether the slides ended; this count
        // does.
        EXPECT_EQ(engine.runningRoutineCount(), 0u);
        engine.destroyImmediate(stand);
    }
}

TEST_F(MotionScene, EachPressOfDStartsASlideOfItsOwn) {
    GameObject* o = prop();
    o->addComponent<mover>();
    frames();
    const float x0 = o->transform().position().x;
    press("d");
    frames(5);
    press("d");
    // Long enough for the first slide's last 15 steps and the second's 20, which overlap: 40 units
    // in all.
    frames(30);
    EXPECT_NEAR(o->transform().position().x, x0 + 40.0f, 1e-4f);
    press("d");
    frames(3);
    o->setActive(false); // a slide ends with its object's activity
    frames(30);
    // Being active again must not resume the 17 steps left, so the total stays at 40 + 3.
    o->setActive(true);
    frames(30);
    EXPECT_NEAR(o->transform().position().x, x0 + 43.0f, 1e-4f);
}

// Per frame or per second, about the object's own axis.
TEST_F(MotionScene, TheTurningPropsTurnAboutTheirOwnAxisPerFrameOrPerSecond) {
    const struct {
        const char* name;
        std::function<void(GameObject&)> add;
        glm::vec3 axis;
        double dt;
        int frames;
        // Per frame: 12 frames of 5 degrees make 60 at either frame rate. Per second: 60 frames of
        // 1/60 s and 20 of 0.05 s are both one second, so 30 degrees; 90 frames at 90 a second are
        // 1.5 s, so 135.
        float degrees;
    } cases[] = {
        {"Rotatefan, 5 a frame at 60 fps",
         [](GameObject& o) { o.addComponent<Rotatefan>(); },
         {0, 0, 1},
         kDt,
         12,
         60.0f},
        {"Rotatefan, 5 a frame at 20 fps",
         [](GameObject& o) { o.addComponent<Rotatefan>(); },
         {0, 0, 1},
         0.05,
         12,
         60.0f},
        {"Rotatefan at speed -2",
         [](GameObject& o) { o.addComponent<Rotatefan>()->speed = -2; },
         {0, 0, 1},
         kDt,
         10,
         -20.0f},
        {"RotateObject, 30 a second at 60 fps",
         [](GameObject& o) { o.addComponent<RotateObject>(); },
         {0, 1, 0},
         kDt,
         60,
         30.0f},
        {"RotateObject, 30 a second at 20 fps",
         [](GameObject& o) { o.addComponent<RotateObject>(); },
         {0, 1, 0},
         0.05,
         20,
         30.0f},
        {"spin, still by default", [](GameObject& o) { o.addComponent<spin>(); }, {0, 1, 0}, kDt, 60, 0.0f},
        {"spin at 90 a second",
         [](GameObject& o) { o.addComponent<spin>()->RotationSpeed = 90; },
         {0, 1, 0},
         kDt,
         90,
         135.0f},
        {"spin at 90 a second, 20 fps",
         [](GameObject& o) { o.addComponent<spin>()->RotationSpeed = 90; },
         {0, 1, 0},
         0.05,
         10,
         45.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = prop();
        c.add(*o);
        // Taken with no frame run since the component was added, so its very first frame must
        // already turn the prop by a full share.
        const glm::quat start = o->transform().rotation();
        frames(c.frames, c.dt);
        EXPECT_LT(degreesBetween(o->transform().rotation(), start * turn(c.degrees, c.axis)), 0.02f);
        engine.destroyImmediate(o);
    }
}

// Counts fixed steps as they run, so that a test can see the step rate at work and not just the
// stored value.
struct StepCounter final : Component {
    ENGINE_COMPONENT(StepCounter)
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

TEST_F(MotionScene, PhysicsUpdateRateSetsTheFixedStepAndRefusesRatesThatAreNotPositive) {
    const struct {
        int rate;
        double step; // afterwards, from a step of 0.025 s before
        bool warns;
    } cases[] = {{50, double(1.0f / 50.0f), false},
                 {60, double(1.0f / 60.0f), false}, // 0.016666668: worked out in single precision
                 {1, 1.0, false},
                 {0, 0.025, true},
                 {-30, 0.025, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // Set afresh for each case: a refused rate must leave exactly this value, not the one an
        // earlier case set.
        engine.setFixedDeltaTime(0.025);
        log::Capture log;
        GameObject* o = engine.createObject("PhysicsRate");
        o->addComponent<PhysicsUpdateRate>()->updatesPerSecond = c.rate;
        frames();
        // Exact equality, so the expected steps are divided in float and then widened; 1.0 / 60.0
        // in double is a different number.
        EXPECT_EQ(engine.fixedDeltaTime(), c.step);
        EXPECT_EQ(log.contains("PhysicsUpdateRate"), c.warns);
        if (c.warns) {
            // The warning has to name the refused rate.
            EXPECT_TRUE(log.contains(std::to_string(c.rate)));
            EXPECT_TRUE(log.lines.at(0).rfind("warning: ", 0) == 0);
        }
        engine.destroyImmediate(o);
    }
    EXPECT_EQ(float(double(1.0f / 60.0f)), 0.016666668f);
}

TEST_F(MotionScene, FiftyUpdatesASecondStepThePhysicsEvery20MsFromThenOnAlsoInTheNextScene) {
    engine.registerScene("rate", [](Engine& e) {
        e.createObject("PhysicsRate")->addComponent<PhysicsUpdateRate>()->updatesPerSecond = 50;
    });
    engine.registerScene("next", [](Engine& e) { e.createObject("Counter")->addComponent<StepCounter>(); });
    // Starts from a step other than 0.02, so the change can only come from the component in the
    // first scene.
    engine.setFixedDeltaTime(1.0 / 60.0);
    engine.loadScene("rate");
    frames(3);
    // 1.0f / 50.0f is not exactly 0.02 once widened to double, hence the small tolerance.
    EXPECT_NEAR(engine.fixedDeltaTime(), 0.02, 1e-8);
    engine.loadScene("next");
    auto* counter = engine.findObjectOfType<StepCounter>();
    ASSERT_NE(counter, nullptr);
    frames(120); // two seconds
    // 2 s / 0.02 s is 100 steps, where the old step of 1/60 s would give about 120. One step
    // either way allows for time left over between frames.
    EXPECT_NEAR(counter->steps, 100, 1);
    EXPECT_NEAR(engine.fixedDeltaTime(), 0.02, 1e-8) << "the step outlives its scene";
}

} // namespace
