// A game controller through the Input service: its buttons keep the once-a-frame rule of the keys,
// the stick has a round dead zone, the triggers press with hysteresis, and a lost controller lets
// go of everything it held.
#include "engine/core/engine.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct PadInput : ::testing::Test {
    Engine engine;
    Input* input = nullptr;
    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        input = in.get();
        engine.addService(std::move(in));
    }
    void frame() { engine.frame(1.0 / 60.0); }

    // One frame's state of a button: held, down, up.
    std::string button(PadButton b) const {
        return std::string(input->getPadButton(b) ? "H" : "-") + (input->getPadButtonDown(b) ? "D" : "-") +
               (input->getPadButtonUp(b) ? "U" : "-");
    }
};

TEST_F(PadInput, EachButtonChangesOnceAFrameAndTheRestWaitsInOrder) {
    input->queuePadButton(PadButton::A, true);
    input->queuePadButton(PadButton::B, true); // another button: the same frame
    input->queuePadButton(PadButton::A, false);
    input->queuePadButton(PadButton::Start, true); // queued after A's second change: waits with it
    input->queuePadButton(PadButton::A, true);
    EXPECT_EQ(button(PadButton::A), "---") << "nothing before the next frame";
    std::vector<std::string> a, b, start;
    for (int i = 0; i < 4; ++i) {
        frame();
        a.push_back(button(PadButton::A));
        b.push_back(button(PadButton::B));
        start.push_back(button(PadButton::Start));
    }
    EXPECT_EQ(a, (std::vector<std::string>{"HD-", "--U", "HD-", "H--"}));
    EXPECT_EQ(b, (std::vector<std::string>{"HD-", "H--", "H--", "H--"}));
    EXPECT_EQ(start, (std::vector<std::string>{"---", "HD-", "H--", "H--"}));
    EXPECT_TRUE(input->getPadButton(PadButton::A));
    EXPECT_FALSE(input->anyPadButtonDown());
}

TEST_F(PadInput, ALostControllerLetsGoOfEveryButtonAndRestsItsAxes) {
    input->queuePadButton(PadButton::A, true);
    input->queuePadButton(PadButton::LeftShoulder, true);
    input->queuePadAxis(PadAxis::RightTrigger, 1.0f);
    input->queuePadAxis(PadAxis::LeftX, 1.0f);
    frame();
    ASSERT_TRUE(input->getPadButton(PadButton::RightTrigger));
    input->queuePadLost();
    frame();
    for (PadButton b : {PadButton::A, PadButton::LeftShoulder, PadButton::RightTrigger})
        EXPECT_EQ(button(b), "--U") << padButtonName(b);
    EXPECT_EQ(input->padStick(), glm::vec2(0.0f));
    EXPECT_EQ(input->padAxis(PadAxis::RightTrigger), 0.0f);
    EXPECT_TRUE(input->padLost());
    frame();
    EXPECT_FALSE(input->padLost());
    EXPECT_EQ(button(PadButton::A), "---");

    // A press in the frame the controller goes is still seen; its release comes a frame later.
    input->queuePadButton(PadButton::X, true);
    input->queuePadLost();
    frame();
    EXPECT_EQ(button(PadButton::X), "HD-");
    EXPECT_FALSE(input->padLost());
    frame();
    EXPECT_EQ(button(PadButton::X), "--U");
    EXPECT_TRUE(input->padLost());
}

TEST_F(PadInput, TheStickReadsNothingInsideARoundDeadZoneAndRisesToOneAtTheRim) {
    struct Case {
        glm::vec2 raw, expected;
    };
    const float past = 0.5f; // halfway from the dead zone's edge to the rim
    const float r = Input::kStickDeadZone + past * (1.0f - Input::kStickDeadZone);
    for (Case c : {
             Case{{0.0f, 0.0f}, {0.0f, 0.0f}}, Case{{0.19f, 0.0f}, {0.0f, 0.0f}},
             Case{{0.13f, -0.13f}, {0.0f, 0.0f}}, // 0.18 from the centre, though each axis is small
             Case{{r, 0.0f}, {past, 0.0f}}, Case{{0.0f, -r}, {0.0f, -past}},
             Case{{r * 0.6f, r * 0.8f}, {past * 0.6f, past * 0.8f}}, // the direction is kept
             Case{{1.0f, 0.0f}, {1.0f, 0.0f}},
             Case{{1.0f, 1.0f}, {std::sqrt(0.5f), std::sqrt(0.5f)}}, // a square gate's corner: still 1
             Case{{-3.0f, 0.0f}, {-1.0f, 0.0f}},                     // clamped where it is fed
         }) {
        input->queuePadAxis(PadAxis::LeftX, c.raw.x);
        input->queuePadAxis(PadAxis::LeftY, c.raw.y);
        frame();
        EXPECT_NEAR(input->padStick().x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(input->padStick().y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_EQ(input->padAxis(PadAxis::LeftX), input->padStick().x);
    }
    // The last value of a frame counts; a value that is not a number is ignored.
    input->queuePadAxis(PadAxis::LeftX, 1.0f);
    input->queuePadAxis(PadAxis::LeftX, 0.0f);
    input->queuePadAxis(PadAxis::LeftY, std::numeric_limits<float>::quiet_NaN());
    frame();
    EXPECT_EQ(input->padStick(), glm::vec2(0.0f));
}

TEST_F(PadInput, ATriggerPressesPastHalfItsTravelAndLetsGoOnlyNearRest) {
    struct Step {
        float value;
        const char* state;
    };
    for (Step s :
         {Step{0.4f, "---"}, Step{0.5f, "---"}, Step{0.55f, "HD-"}, Step{0.45f, "H--"}, Step{0.34f, "H--"},
          Step{0.5f, "H--"}, Step{0.3f, "--U"}, Step{0.45f, "---"}, Step{1.0f, "HD-"}, Step{0.0f, "--U"}}) {
        input->queuePadAxis(PadAxis::LeftTrigger, s.value);
        frame();
        EXPECT_EQ(button(PadButton::LeftTrigger), s.state) << s.value;
        EXPECT_FLOAT_EQ(input->padAxis(PadAxis::LeftTrigger), s.value);
    }
    EXPECT_EQ(button(PadButton::RightTrigger), "---") << "the other trigger";

    // Pressed and let go within one frame: seen on two, as any button is.
    input->queuePadAxis(PadAxis::RightTrigger, 0.9f);
    input->queuePadAxis(PadAxis::RightTrigger, 0.1f);
    frame();
    EXPECT_EQ(button(PadButton::RightTrigger), "HD-");
    frame();
    EXPECT_EQ(button(PadButton::RightTrigger), "--U");

    // A trigger named as a button is its axis pressed fully, or at rest.
    input->queuePadButton(PadButton::RightTrigger, true);
    frame();
    EXPECT_EQ(button(PadButton::RightTrigger), "HD-");
    EXPECT_EQ(input->padAxis(PadAxis::RightTrigger), 1.0f);
    input->queuePadButton(PadButton::RightTrigger, false);
    frame();
    EXPECT_EQ(button(PadButton::RightTrigger), "--U");
}

TEST(PadButtonNames, AreSdlsNamesInAnyCase) {
    EXPECT_EQ(padButtonOf("a"), PadButton::A);
    EXPECT_EQ(padButtonOf("Start"), PadButton::Start);
    EXPECT_EQ(padButtonOf("LEFTSHOULDER"), PadButton::LeftShoulder);
    EXPECT_EQ(padButtonOf("righttrigger"), PadButton::RightTrigger);
    EXPECT_EQ(padButtonOf("dpleft"), PadButton::DpadLeft);
    EXPECT_EQ(padButtonOf("guide"), std::nullopt);
    EXPECT_EQ(padButtonOf(""), std::nullopt);
    for (size_t i = 0; i < kPadButtonCount; ++i)
        EXPECT_EQ(padButtonOf(padButtonName(PadButton(i))), PadButton(i));
}

} // namespace
