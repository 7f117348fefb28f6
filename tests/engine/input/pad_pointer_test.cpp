// The game controller as the pointer: the stick moves it in real time whatever the frame rate and
// keeps it on the screen, A presses where it points as a finger does, B and the d-pad are keys, and a
// mouse, a finger or a lost controller take it back without leaving anything pressed.
#include "support/ui_scene.h"

#include "engine/input/pad_pointer.h"
#include "engine/ui/pad_cursor.h"

using namespace uitest;

namespace {

struct PadPointing : UiScene {
    PadPointer* pad = nullptr;

    void SetUp() override {
        UiScene::SetUp();
        auto p = std::make_unique<PadPointer>(engine);
        pad = p.get();
        engine.addService(std::move(p)); // after the event system, as the game adds it
    }

    // The stick at x, y for `seconds` of frames of `dt`, then back at rest.
    void hold(glm::vec2 stick, double seconds, double dt = kDt) {
        input->queuePadAxis(PadAxis::LeftX, stick.x);
        input->queuePadAxis(PadAxis::LeftY, stick.y);
        for (double t = 0; t < seconds - 1e-9; t += dt)
            engine.frame(dt);
        input->queuePadAxis(PadAxis::LeftX, 0);
        input->queuePadAxis(PadAxis::LeftY, 0);
        frames(2);
    }
    void padButton(PadButton b, bool down) {
        input->queuePadButton(b, down);
        frames();
    }
    // A stick position `past` of the way from the dead zone's edge to the rim.
    static float push(float past) { return Input::kStickDeadZone + past * (1.0f - Input::kStickDeadZone); }
    GameObject* cursor() const { return engine.find("PadPointer/Cursor"); }
};

TEST_F(PadPointing, TheStickMovesThePointerInRealTimeWhateverTheFrameRate) {
    const float speed = PadPointer::kScreenHeightsPerSecond * 720.0f; // pixels a second at full push
    struct Case {
        double dt;
        double timeScale;
        float past;
    };
    for (Case c : {Case{1.0 / 30, 1, 0.25f}, Case{1.0 / 60, 1, 0.25f}, Case{1.0 / 144, 1, 0.25f},
                   Case{1.0 / 60, 0, 0.25f}, // game time stopped (an interstitial): the pointer still moves
                   Case{1.0 / 60, 1, 0.5f}}) {
        engine.setTimeScale(c.timeScale);
        hold({-1, -1}, 2.0); // into the top left corner, to start each case from the same place
        ASSERT_EQ(pad->position(), glm::vec2(0, 0));
        hold({push(c.past), 0}, 1.0, c.dt);
        EXPECT_NEAR(pad->position().x, c.past * speed, 0.5) << "dt " << c.dt << ", past " << c.past;
        EXPECT_EQ(pad->position().y, 0.0f);
        EXPECT_EQ(input->mousePosition(), pad->position()) << "Input has the pointer there";
        EXPECT_TRUE(pad->visible());
    }
}

TEST_F(PadPointing, ThePointerStartsInTheMiddleAndStaysOnTheScreen) {
    EXPECT_FALSE(pad->visible());
    EXPECT_EQ(cursor(), nullptr) << "nothing drawn before the controller is used";
    hold({0.1f, 0}, 0.5); // inside the dead zone: no move, and the pad is not pointing yet
    for (PadButton b : {PadButton::B, PadButton::DpadDown, PadButton::Start, PadButton::RightShoulder}) {
        padButton(b, true);
        padButton(b, false);
    }
    EXPECT_FALSE(pad->visible()) << "the d-pad and the other buttons work the screen without it";
    padButton(PadButton::A, true);
    EXPECT_TRUE(pad->visible());
    EXPECT_EQ(pad->position(), glm::vec2(640, 360));
    hold({1, 1}, 3.0);
    EXPECT_EQ(pad->position(), glm::vec2(1279, 719));
    hold({-1, 0}, 3.0);
    EXPECT_EQ(pad->position(), glm::vec2(0, 719));
    // Pulled out and plugged in again: the pointer goes on from where the controller left it.
    input->queuePadLost();
    frames();
    EXPECT_FALSE(pad->visible());
    padButton(PadButton::A, false);
    hold({push(0.01f), 0}, 1.0 / 60);
    EXPECT_TRUE(pad->visible());
    EXPECT_NEAR(pad->position().x, 0.0f, 1.0f);
    EXPECT_EQ(pad->position().y, 719.0f);
}

TEST_F(PadPointing, APressesAndHoldsWherePointingAsAFingerDoes) {
    std::vector<std::string> log;
    Button* ok = button("Ok", nullptr, {560, 320}, {160, 80}); // around the screen's middle
    ok->gameObject().addComponent<PointerProbe>()->log = &log;
    padButton(PadButton::A, true);
    frames(); // the press reaches the event system in the frame after A
    EXPECT_TRUE(input->getMouseButton(0));
    EXPECT_EQ(input->pressPosition(), glm::vec2(640, 360));
    padButton(PadButton::A, false);
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"Ok.down", "Ok.up", "Ok.click"}));

    // Held, then moved off the button: the drag leaves it, as a finger's would, and no click follows.
    log.clear();
    padButton(PadButton::A, true);
    hold({1, 0}, 0.5);
    EXPECT_TRUE(input->getMouseButton(0)) << "still held while it moves";
    padButton(PadButton::A, false);
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"Ok.down", "Ok.exit", "Ok.up"}));
    EXPECT_FALSE(input->getMouseButton(0));
}

TEST_F(PadPointing, BIsEscapeAndTheDpadTheArrowKeys) {
    for (auto [b, key] : {std::pair{PadButton::B, "escape"}, std::pair{PadButton::DpadUp, "up"},
                          std::pair{PadButton::DpadDown, "down"}, std::pair{PadButton::DpadLeft, "left"},
                          std::pair{PadButton::DpadRight, "right"}}) {
        padButton(b, true);
        EXPECT_FALSE(input->getKey(key)) << key << ": a frame after the button";
        frames();
        EXPECT_TRUE(input->getKeyDown(key)) << key;
        padButton(b, false);
        frames();
        EXPECT_FALSE(input->getKey(key)) << key;
    }
    EXPECT_FALSE(input->getMouseButton(0)) << "none of them presses the pointer";
}

TEST_F(PadPointing, TheMouseTakesThePointerBackAndTheControllerGoesOnFromWhereItLeftIt) {
    hold({1, 0}, 0.25);
    ASSERT_TRUE(pad->visible());
    ASSERT_NE(cursor(), nullptr);
    drag({200, 500}); // the mouse moves
    frames();
    EXPECT_FALSE(pad->visible());
    EXPECT_EQ(cursor(), nullptr) << "the arrow goes with it";
    hold({0, push(0.25f)}, 0.5);
    EXPECT_EQ(pad->position().x, 200.0f);
    EXPECT_NEAR(pad->position().y, 500 + 0.25 * 0.5 * PadPointer::kScreenHeightsPerSecond * 720, 0.5);

    // A finger does the same; so does a controller that goes away, letting go of what A held.
    input->queuePointer(PointerAction::Down, {50, 60}, PointerSource::Touch);
    input->queuePointer(PointerAction::Up, {50, 60}, PointerSource::Touch);
    frames(2);
    EXPECT_FALSE(pad->visible());
    padButton(PadButton::A, true);
    frames();
    ASSERT_TRUE(input->getMouseButton(0));
    EXPECT_EQ(input->pressPosition(), glm::vec2(50, 60)) << "A pressed where the finger left the pointer";
    input->queuePadLost();
    frames(2);
    EXPECT_FALSE(input->getMouseButton(0)) << "no press left behind";
    EXPECT_FALSE(pad->visible());
}

TEST_F(PadPointing, TheArrowsTipIsWhereThePointerIsOnAnyScreen) {
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(800, 800)}) {
        engine.setScreenSize(screen);
        hold({push(0.3f), push(0.2f)}, 0.2);
        GameObject* arrow = cursor();
        ASSERT_NE(arrow, nullptr);
        const Rect r = arrow->getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.x + kPadCursorTip.x * r.width, pad->position().x, 0.01) << screen.x;
        EXPECT_NEAR(r.y + kPadCursorTip.y * r.height, pad->position().y, 0.01) << screen.x;
        EXPECT_FALSE(arrow->getComponent<Image>()->raycastTarget) << "presses go to what it points at";
        EXPECT_EQ(events->hitTest(pad->position()), nullptr) << "nothing else on this screen";
    }
}

} // namespace
