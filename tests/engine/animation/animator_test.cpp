// The Animator on a real engine: triggers enter states and are consumed, clips end back in idle with
// the rest pose restored bit for bit, bools hold states, unknown parameters warn once, copies start
// fresh.
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// Each test drives a real Engine in fixed 1/60 s steps and reads back both the Animator's state
// name and the object's Transform. The fixture supplies two one-shot states, and some tests add
// held, looping or chained ones. A trigger or bool is only recorded when set and takes effect on
// the next frame, so tests set a parameter, advance, then check. Disabling is the exception: it
// acts at once, with no frame in between.
constexpr double kDt = 1.0 / 60.0;

// The object starts moved, turned and scaled, so a clip that wrote absolute values instead of
// building on the rest pose would show up in the checks.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    GameObject* object = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        object = engine.createObject("Counter");
        object->transform().setLocalPosition({1.5f, 2.0f, -3.0f});
        object->transform().setLocalEulerAngles({10, 30, 5});
        object->transform().setLocalScale({2.0f, 2.0f, 2.0f});
        animator = object->addComponent<Animator>();
        // The fields are state name, trigger, bool, clip and next state. An empty trigger or bool
        // means the state has none, and an empty next state leads back to idle.
        animator->addState({"play", "play", "", ProceduralClip::make("play", 0.25f).scalePulse(1.25f), ""});
        animator->addState(
            {"hit", "hit", "", ProceduralClip::make("hit", 0.6f).shake({0, 0, 1}, 25, 6, 1.5f), ""});
    }
    // At 60 steps a second, n frames are n/60 s: the 0.25 s "play" clip lasts 15 frames and the
    // 0.6 s "hit" clip 36.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // This is a live reference, so tests copy the position, rotation and scale into locals before
    // a clip changes them.
    Transform& t() { return object->transform(); }
};

// Rotation is compared per component within a few units in the last place. A negated quaternion
// fails here, although it describes the same rotation.
void expectSamePose(const Transform& t, const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    EXPECT_EQ(t.localPosition(), p);
    EXPECT_EQ(t.localScale(), s);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(t.localRotation()[i], q[i]) << "rotation[" << i << "]";
}

TEST_F(AnimatorTest, ATriggerPlaysItsStateAndReturnsToIdleWithTheRestPoseRestored) {
    frames(1);
    const glm::vec3 p = t().localPosition(), s = t().localScale();
    const glm::quat q = t().localRotation();
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FALSE(animator->isPlaying());

    animator->setTrigger("play");
    frames(1);
    EXPECT_EQ(animator->currentState(), "play");
    EXPECT_TRUE(animator->isPlaying());
    float peak = 0.0f;
    int framesPlayed = 1;
    // The cap of 100 ends the loop if the clip never finishes; the count check below then fails
    // instead of the test hanging.
    while (animator->isPlaying() && framesPlayed < 100) {
        peak = std::max(peak, t().localScale().x);
        EXPECT_EQ(t().localPosition(), p) << "a scale pulse leaves the position alone";
        frames(1);
        ++framesPlayed;
    }
    EXPECT_EQ(framesPlayed, 15) << "0.25 s at 60 frames per second";
    // The pulse peaks at 0.125 s, between frames 7 and 8, so exactly 2 * 1.25 = 2.5 is never
    // sampled; hence the tolerance of 0.01.
    EXPECT_NEAR(peak, 2.0f * 1.25f, 0.01f);
    EXPECT_EQ(animator->currentState(), "idle");
    expectSamePose(t(), p, q, s);

    // Consumed: it does not play again by itself.
    frames(30);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(t().localScale(), s);
}

TEST_F(AnimatorTest, RepeatedTriggersRestartTheClipAndNeverDrift) {
    const glm::vec3 p = t().localPosition(), s = t().localScale();
    const glm::quat q = t().localRotation();
    // The first trigger arrives before the animator's first update: the rest pose is still taken
    // from the untouched transform.
    for (int hit = 0; hit < 40; ++hit) {
        animator->setTrigger("hit");
        frames(1);
        // The clip advances in the same frame that consumes the trigger, so one frame after a
        // restart the state time is one step, not zero.
        EXPECT_NEAR(animator->stateTime(), kDt, 1e-9) << "hit " << hit << " restarted the clip";
        // With the frame above this makes 8 to 12 frames, well short of the 36 the clip needs, so
        // each new trigger lands mid-clip.
        frames(7 + hit % 5); // interrupted mid-wobble, at a different phase each time
        EXPECT_EQ(animator->currentState(), "hit");
        // The dot product is the cosine of half the angle between the rotations, so 0.9 allows
        // about 52°. A shake of 25° stays inside that unless restarts pile up. The absolute value
        // is there because q and -q are the same rotation.
        EXPECT_GT(std::abs(glm::dot(t().localRotation(), q)), 0.9f);
    }
    frames(36);
    EXPECT_EQ(animator->currentState(), "idle");
    expectSamePose(t(), p, q, s);

    // Interrupting one clip with another starts the second from the rest pose too.
    animator->setTrigger("hit");
    frames(10);
    animator->setTrigger("play");
    frames(1);
    EXPECT_EQ(animator->currentState(), "play");
    // "play" only scales, so any tilt found here would be left over from the interrupted "hit".
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(t().localRotation()[i], q[i]);
    frames(20);
    expectSamePose(t(), p, q, s);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    frames(1);
    log::Capture capture;
    animator->setTrigger("jump");
    animator->setTrigger("jump");
    animator->setBool("jump", true);
    EXPECT_FALSE(animator->getBool("jump"));
    frames(5);
    // Three calls named "jump", two as a trigger and one as a bool, share a single warning.
    EXPECT_EQ(
        std::count(capture.lines.begin(), capture.lines.end(), "warning: Parameter 'jump' does not exist."),
        1);
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FALSE(animator->hasParameter("jump"));
    EXPECT_TRUE(animator->hasParameter("hit"));

    // Using a trigger as a bool is a mistake of its own, told once too.
    animator->setBool("hit", true);
    animator->setBool("hit", true);
    EXPECT_EQ(capture.lines.size(), 2u);
    EXPECT_TRUE(capture.contains("'hit' is a trigger"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, ABoolHoldsItsStateAndATriggerInterruptsIt) {
    // "spin" has no trigger and is held by a bool; adding the state also declares "spinning" as a
    // parameter.
    animator->addState(
        {"spin", "", "spinning", ProceduralClip::make("spin", 1, true).spin({0, 1, 0}, 180), ""});
    animator->addBool("grounded", true);
    EXPECT_TRUE(animator->getBool("grounded"));
    EXPECT_FALSE(animator->getBool("spinning"));
    frames(1);
    const glm::quat rest = t().localRotation();
    const glm::vec3 s = t().localScale();

    animator->setBool("spinning", true);
    EXPECT_TRUE(animator->getBool("spinning"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "spin");
    frames(89); // 1.5 s: past the loop length, still spinning
    EXPECT_EQ(animator->currentState(), "spin");
    // After 90 frames at 180° a second the object has turned 270°, giving |cos 135°|, about 0.71.
    // A whole number of turns would look like rest here, so the frame count matters.
    EXPECT_LT(std::abs(glm::dot(t().localRotation(), rest)), 0.99f);

    // A hit plays over the spin; once it ends the bool, still true, brings the spin back.
    animator->setTrigger("hit");
    frames(1);
    EXPECT_EQ(animator->currentState(), "hit");
    // That is 41 frames since the trigger against the 36 of "hit", which leaves a few for "spin"
    // to come back.
    frames(40);
    EXPECT_EQ(animator->currentState(), "spin");

    animator->setBool("spinning", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "idle");
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(t().localRotation()[i], rest[i]);
    EXPECT_EQ(t().localScale(), s);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTriggerAndNextChainsStates) {
    animator->setTrigger("play");
    // Both calls come before any frame, so the trigger is withdrawn while still pending.
    animator->resetTrigger("play");
    frames(2);
    EXPECT_EQ(animator->currentState(), "idle");

    animator->addState(
        {"windUp", "attack", "", ProceduralClip::make("windUp", 0.1f).punch({0, 0, -0.2f}), "strike"});
    // With neither trigger nor bool, "strike" can only be entered as the next state of "windUp".
    animator->addState({"strike", "", "", ProceduralClip::make("strike", 0.1f).punch({0, 0, 0.5f}), ""});
    const glm::vec3 p = t().localPosition();
    animator->setTrigger("attack");
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Only changes of state are recorded. Each clip lasts 6 frames, so 20 frames cover both
        // and the return to idle.
        if (seen.empty() || seen.back() != animator->currentState()) seen.push_back(animator->currentState());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"windUp", "strike", "idle"}));
    EXPECT_EQ(t().localPosition(), p);
}

TEST_F(AnimatorTest, DisablingMidClipPutsTheRestPoseBack) {
    const glm::vec3 s = t().localScale();
    animator->setTrigger("play");
    frames(5);
    EXPECT_NE(t().localScale(), s);
    animator->setEnabled(false);
    EXPECT_EQ(t().localScale(), s);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->setEnabled(true);
    // Enabling again does not resume the interrupted clip.
    frames(1);
    EXPECT_EQ(t().localScale(), s);
}

TEST_F(AnimatorTest, ACopyCapturesItsOwnRestPoseAndStartsInIdle) {
    animator->setTrigger("hit");
    frames(5); // the original is mid-clip, rest pose captured
    GameObject* copy = engine.instantiate(*object, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* copied = copy->getComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->currentState(), "idle");
    EXPECT_EQ(copied->states().size(), 2u);

    copied->setTrigger("hit");
    // One second outlasts the 0.6 s clip, so the copy has put back its rest pose by now. Had it
    // inherited the original's, it would sit at (1.5, 2, -3).
    frames(60);
    EXPECT_EQ(copied->currentState(), "idle");
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(10, 0, 0)) << "not snapped back to the original";
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(copy->transform().localRotation()[i], glm::quat(1, 0, 0, 0)[i]);
}

} // namespace
