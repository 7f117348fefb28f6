// The keyboard focus in a built UI: arrows move it among the controls the player can reach (inside
// the topmost modal window, never onto a hidden, locked or covered one), Enter presses the focused
// control as a click does, a focused slider steps, and the highlight shows only after a key and
// hides when the pointer moves.
#include "support/ui_scene.h"

#include "engine/ui/focus_scope.h"
#include "engine/ui/key_shortcut.h"

using namespace uitest;

namespace {

// Fixture for driving the focus through queued keys. Tests send keys with key(), then read where
// the focus went with focused() and which buttons were pressed from receiver->calls. The focus
// itself lives in events->focus(), which keeps two separate things: the focused control and
// whether its highlight is shown.
struct Focus : UiScene {
    Receiver* receiver = nullptr;

    // GoogleTest builds a new fixture for each test, so the receiver's list of calls starts empty
    // every time.
    void SetUp() override {
        UiScene::SetUp();
        receiver = engine.createObject("Manager")->addComponent<Receiver>();
    }

    // A click on the button appends "label <name>" to receiver->calls, so a test can tell which
    // button was pressed, how often and in what order.
    Button* labelled(const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size = {100, 50}) {
        Button* b = button(name, parent, topLeft, size);
        b->onClick.add(*receiver, "label", std::string(name));
        return b;
    }
    // A key down and up again, each on its own frame.
    void key(const char* name) {
        input->queueKey(name, true);
        frames();
        input->queueKey(name, false);
        frames();
    }
    // Gives "none" when nothing is focused. It says nothing about the highlight: a hidden focus
    // still returns its control's name, so tests check isShown() separately.
    std::string focused() const {
        const GameObject* o = events->focus().focused();
        return o ? o->name() : "none";
    }
};

TEST_F(Focus, TheFirstKeyShowsTheFocusOnTheFirstControlThenArrowsMoveItAndEnterClicks) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            static const char* names[] = {"A", "B", "C", "D"};
            // The index row * 2 + column puts A at (100, 100), B at (250, 100), C at (100, 200)
            // and D at (250, 200).
            labelled(names[row * 2 + column], nullptr, {100 + float(column) * 150, 100 + float(row) * 100});
        }
    frames();
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(events->focus().isShown());
    key("return");
    EXPECT_TRUE(receiver->calls.empty()) << "the first key only shows the focus";
    EXPECT_EQ(focused(), "A") << "on the first control, top left";
    EXPECT_TRUE(events->focus().isShown());
    // The second "right" has nothing past B to go to, so the focus must stay there; the rest goes
    // round the grid through D and C back to A.
    const std::pair<const char*, const char*> moves[] = {
        {"right", "B"}, {"right", "B"}, {"down", "D"}, {"left", "C"}, {"up", "A"}};
    for (auto [arrow, expected] : moves) {
        key(arrow);
        EXPECT_EQ(focused(), expected) << arrow;
    }
    key("return");
    key("keypad enter");
    key("space");
    // Three calls for the three keys after the moves; the first Enter, which only showed the
    // focus, must not add a fourth.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>(3, "label A")));
}

TEST_F(Focus, HiddenLockedAndCoveredControlsAreSkippedAndAFocusThatGoesMovesOn) {
    labelled("A", nullptr, {100, 100});
    Button* hidden = labelled("Hidden", nullptr, {250, 100});
    Button* locked = labelled("Locked", nullptr, {400, 100});
    Button* covered = labelled("Covered", nullptr, {550, 100});
    Button* last = labelled("Last", nullptr, {700, 100});
    hidden->gameObject().setActive(false);
    locked->interactable = false;
    // The veil spans x 530 to 670 and y 80 to 170, so it hides all of Covered (550 to 650, 100 to
    // 150) and leaves Last, which starts at x 700, free.
    panel("Veil", nullptr, {530, 80}, {140, 90}); // drawn after it, over it: a press there hits the veil
    frames();
    // The first press only shows the focus on A; the second is the one that moves it.
    key("right");
    key("right");
    EXPECT_EQ(focused(), "Last") << "past the hidden, the locked and the covered";
    EXPECT_EQ(events->focus().reachableControls().size(), 2u);
    EXPECT_FALSE(events->focus().focus(covered->gameObject(), true)) << "nor can code focus a covered one";
    EXPECT_EQ(focused(), "Last");

    // Last holds the focus when it is switched off, and A held it before that, so A is where it
    // must return, with the highlight still on.
    last->gameObject().setActive(false);
    frames();
    EXPECT_EQ(focused(), "A") << "back to the last focused control still there";
    EXPECT_TRUE(events->focus().isShown());
    hidden->gameObject().setActive(true);
    key("right");
    EXPECT_EQ(focused(), "Hidden") << "shown again, it is reachable again";
    // With A destroyed and Hidden locked, the others are out as well: Locked is not interactable,
    // Covered is under the veil and Last is inactive.
    engine.destroy(engine.find("A"));
    hidden->interactable = false;
    frames(2);
    EXPECT_EQ(focused(), "none") << "nothing left to focus";
}

TEST_F(Focus, AModalWindowKeepsTheFocusAndClosingItReturnsItToItsOpener) {
    Button* open = labelled("Open", nullptr, {100, 100});
    labelled("Beside", nullptr, {100, 300});
    GameObject* window = panel("Window", nullptr, {400, 100}, {400, 300}); // beside the menu, not over it
    labelled("Ok", window, {20, 200});
    Button* later = labelled("Later", window, {200, 200});
    Button* close = labelled("Close", window, {330, 10}, {50, 50});
    close->onClick.add(window->transform(), "setActive", false);
    auto* scope = window->addComponent<FocusScope>();
    scope->modal = true;
    // Close sits highest in the window and would come first in reading order, so landing on Later
    // shows that the declared control wins.
    scope->firstSelected = &later->gameObject();
    // The key is not set here; the test relies on the shortcut's default being escape.
    window->addComponent<KeyShortcut>()->target = close;
    open->onClick.add(window->transform(), "setActive", true);
    window->setActive(false);
    frames();

    key("down");
    EXPECT_EQ(focused(), "Open");
    key("return");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(focused(), "Later") << "the window's declared first control";
    // Beside lies to the left at the same height as Ok, so the second "left" would reach it if the
    // modal scope did not hold the focus.
    for (const char* arrow : {"left", "left", "down", "up", "right", "right"}) {
        key(arrow);
        EXPECT_TRUE(focused() == "Ok" || focused() == "Later" || focused() == "Close")
            << "left the window for " << focused();
    }
    EXPECT_EQ(focused(), "Close");
    key("escape"); // the shortcut's key; Enter was not needed
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(focused(), "Open");
}

TEST_F(Focus, AFocusedSliderStepsAlongItsTrackAndLeavesByTheOtherArrows) {
    labelled("Above", nullptr, {100, 50});
    GameObject* track = panel("Music", nullptr, {100, 150}, {400, 20});
    auto* slider = track->addComponent<Slider>();
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    slider->setValue(9);
    // Added after setValue(9), so the calls counted below come from the key presses alone.
    slider->onValueChanged.add(*receiver, "volume", 0.0f);
    frames();
    ASSERT_TRUE(events->focus().focus(*track, true));

    key("right");
    EXPECT_EQ(slider->value(), 10.0f);
    key("right");
    EXPECT_EQ(slider->value(), 10.0f) << "at the end it stays, and so does the focus";
    EXPECT_EQ(focused(), "Music");
    key("left");
    key("left");
    EXPECT_EQ(slider->value(), 8.0f);
    key("return");
    EXPECT_EQ(slider->value(), 8.0f) << "Enter does not jump it to the middle";
    // The three changes are 9 to 10, 10 to 9 and 9 to 8; the press at the end of the track and
    // Enter add none.
    EXPECT_EQ(receiver->calls.size(), 3u) << "one change event a step that changed it";

    slider->direction = SliderDirection::RightToLeft;
    key("right");
    EXPECT_EQ(slider->value(), 7.0f) << "reversed, right is towards the minimum";
    // Without whole numbers the step is a tenth of the range, 10 / 10 = 1, and on the reversed
    // slider left raises the value: 5 to 6.
    slider->setWholeNumbers(false);
    slider->setValue(5.0f);
    key("left");
    EXPECT_FLOAT_EQ(slider->value(), 6.0f) << "a tenth of the range";
    key("up");
    EXPECT_EQ(focused(), "Above");
}

TEST_F(Focus, TheHighlightHidesWhenThePointerMovesAndAPressMovesTheFocus) {
    labelled("A", nullptr, {100, 100});
    labelled("B", nullptr, {300, 100});
    Toggle* toggle = panel("Toggle", nullptr, {500, 100}, {50, 50})->addComponent<Toggle>();
    frames();
    key("down");
    EXPECT_EQ(focused(), "A");
    // The pointer goes to an empty spot, so the highlight hides but A keeps the focus;
    // shownControl() is null while focused() still names it.
    drag({700, 600});
    EXPECT_FALSE(events->focus().isShown());
    EXPECT_EQ(events->focus().shownControl(), nullptr);
    key("return");
    EXPECT_TRUE(receiver->calls.empty()) << "Enter presses no hidden focus";
    EXPECT_EQ(focused(), "A") << "it shows it again where it was";
    EXPECT_TRUE(events->focus().isShown());

    tap({525, 125}); // the toggle, by the pointer: it flips and takes the focus, hidden
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(focused(), "Toggle");
    EXPECT_FALSE(events->focus().isShown());
    // The tap left the focus on the toggle but hidden, so this arrow only shows it again and does
    // not move to B. Space then reaches the toggle.
    key("left");
    key("space");
    EXPECT_FALSE(toggle->isOn()) << "Space flips a focused toggle";
}

TEST_F(Focus, KeysAShortcutTookAndArrowsAScreenGaveTheGameAreNotNavigation) {
    labelled("Top", nullptr, {100, 100});
    labelled("Right", nullptr, {400, 100});
    labelled("Below", nullptr, {100, 300});
    GameObject* holder = rect("Keys", nullptr, {0, 0}, {1, 1});
    auto* enter = holder->addComponent<KeyShortcut>();
    enter->key = "return";
    // Placed far down and right, which makes it last in the reading order used below.
    enter->target = labelled("Shortcut", nullptr, {900, 600}, {10, 10});
    frames();
    key("down");
    EXPECT_EQ(focused(), "Top");
    key("return");
    // Top has the focus, so Enter would click it too if the shortcut had not used up the key.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"label Shortcut"}) << "once, by the shortcut";

    canvasObject->addComponent<FocusScope>()->horizontalArrows = false;
    frames();
    key("right");
    EXPECT_EQ(focused(), "Top") << "left and right belong to the game";
    // Up and down step through the reading order: Top, Right, Below, Shortcut.
    key("down");
    // By geometry, down from Top would go to Below in the same column; reaching Right shows that
    // the reading order decides here.
    EXPECT_EQ(focused(), "Right");
    key("down");
    EXPECT_EQ(focused(), "Below");
    key("up");
    EXPECT_EQ(focused(), "Right");
}

} // namespace

namespace {

TEST_F(Focus, AnotherSceneStartsWithoutTheHighlight) {
    engine.registerScene("next", [](Engine& e) {
        GameObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* b = e.createObject("Play", canvas);
        b->addComponent<RectTransform>();
        b->addComponent<Image>();
        b->addComponent<Button>();
    });
    labelled("Start", nullptr, {100, 100});
    frames();
    key("down");
    // The highlight must be on before the load, or the checks after it would pass without proving
    // anything.
    ASSERT_TRUE(events->focus().isShown());
    engine.loadScene("next");
    frames();
    EXPECT_FALSE(events->focus().isShown());
    EXPECT_EQ(focused(), "none");
    key("space");
    EXPECT_EQ(focused(), "Play") << "Space there only shows it";
    EXPECT_TRUE(events->focus().isShown());
}

} // namespace

namespace {

// A held arrow repeats after 0.4 s, ten times a second: a volume slider held for a second more takes
// its first step and then seven more.
TEST_F(Focus, AHeldArrowRepeats) {
    GameObject* track = panel("Music", nullptr, {100, 150}, {400, 20});
    auto* slider = track->addComponent<Slider>();
    // Whole steps of 1 make the value equal the number of steps taken, and a maximum of 100 keeps
    // the end of the track from cutting the repeats short.
    slider->setMaxValue(100);
    slider->setWholeNumbers(true);
    frames();
    ASSERT_TRUE(events->focus().focus(*track, true));
    // Queued directly because key() would release it on the next frame.
    input->queueKey("right", true);
    frames(); // the press: one step
    EXPECT_EQ(slider->value(), 1.0f);
    frames(22); // 0.37 s held: no repeat yet
    EXPECT_EQ(slider->value(), 1.0f);
    frames(38); // to 1 s after the press: repeats at 0.4, 0.5 … 1.0 s
    EXPECT_EQ(slider->value(), 8.0f);
    input->queueKey("right", false);
    // Half a second, long enough for about five more repeats if the release were missed.
    frames(30);
    EXPECT_EQ(slider->value(), 8.0f) << "released, it stops";
}

} // namespace
