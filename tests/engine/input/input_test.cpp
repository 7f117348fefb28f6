// The frame's input state: events take effect at the next frame, and a press and a release queued
// for the same frame are both seen, on consecutive frames.
#include "engine/core/engine.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
    Engine engine;
    Input* input = nullptr;
    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // The plain pointer is taken before the move, which empties the unique_ptr. The engine
        // then owns the service and keeps it for the length of the test.
        input = in.get();
        engine.addService(std::move(in));
    }
    void frame() { engine.frame(1.0 / 60.0); }

    // One frame's pointer state as a compact string: held, down, up, touches.
    std::string pointer() const {
        // "HD-1" reads as held, pressed this frame, not released, one touch.
        return std::string(input->getMouseButton(0) ? "H" : "-") +
               (input->getMouseButtonDown(0) ? "D" : "-") + (input->getMouseButtonUp(0) ? "U" : "-") +
               std::to_string(input->touchCount());
    }
    std::string key(const char* name) const {
        return std::string(input->getKey(name) ? "H" : "-") + (input->getKeyDown(name) ? "D" : "-") +
               (input->getKeyUp(name) ? "U" : "-");
    }
};

TEST_F(InputTest, EventsTakeEffectAtTheNextFrame) {
    input->queuePointer(PointerAction::Down, {10, 20});
    // Queueing alone changes nothing; the state moves on only inside a frame.
    EXPECT_FALSE(input->getMouseButton(0));
    frame();
    EXPECT_EQ(pointer(), "HD-1");
    EXPECT_EQ(input->mousePosition(), glm::vec2(10, 20));
    frame();
    EXPECT_EQ(pointer(), "H--1"); // "down" lasts one frame, "held" until the release
    input->queuePointer(PointerAction::Up, {12, 20});
    frame();
    EXPECT_EQ(pointer(), "--U1"); // touch 0 is still reported on its release frame
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(pointer(), "---0");
}

// A frame stops reading the queue at the first event that would change the button a second time.
// The four events therefore take four frames, and the fifth finds nothing left.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnConsecutiveFrames) {
    input->queuePointer(PointerAction::Down, {5, 5});
    input->queuePointer(PointerAction::Up, {6, 6});
    input->queuePointer(PointerAction::Down, {7, 7});
    input->queuePointer(PointerAction::Up, {8, 8});
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        seen.push_back(pointer());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"HD-1", "--U1", "HD-1", "--U1", "---0"}));
    // Each press and release overwrites the position of the one before, so those of the second
    // click remain.
    EXPECT_EQ(input->pressPosition(), glm::vec2(7, 7));
    EXPECT_EQ(input->releasePosition(), glm::vec2(8, 8));
    EXPECT_FALSE(input->hasQueuedEvents());
}

TEST_F(InputTest, MovesBeforeAChangeApplyAndMovesAfterAWaitingOneWaitWithIt) {
    input->queuePointer(PointerAction::Down, {0, 0});
    input->queuePointer(PointerAction::Move, {10, 0});
    input->queuePointer(PointerAction::Up, {20, 0});
    input->queuePointer(PointerAction::Move, {30, 0});
    // This frame takes the press and the move to 10. The release would be a second change, so it
    // stays queued and holds the move to 30 behind it.
    frame();
    EXPECT_EQ(input->mousePosition(), glm::vec2(10, 0));
    ASSERT_EQ(input->pointerSamples().size(), 2u);
    EXPECT_EQ(input->pointerSamples()[0].action, PointerAction::Down);
    EXPECT_EQ(input->pointerSamples()[1].action, PointerAction::Move);
    frame();
    EXPECT_EQ(pointer(), "--U1");
    EXPECT_EQ(input->releasePosition(), glm::vec2(20, 0));
    EXPECT_EQ(input->mousePosition(), glm::vec2(30, 0));
    // The delta covers the whole frame, from 10 through the release at 20 to the move at 30.
    EXPECT_EQ(input->mouseDelta(), glm::vec2(20, 0));
}

TEST_F(InputTest, RedundantPressesAndReleasesOnlyMoveThePointer) {
    input->queuePointer(PointerAction::Up, {1, 1}); // not held: nothing to release
    frame();
    EXPECT_EQ(pointer(), "---0");
    EXPECT_EQ(input->mousePosition(), glm::vec2(1, 1));
    input->queuePointer(PointerAction::Down, {2, 2});
    input->queuePointer(PointerAction::Down, {3, 3}); // already held: a move, not a second press
    frame();
    EXPECT_EQ(pointer(), "HD-1");
    EXPECT_EQ(input->mousePosition(), glm::vec2(3, 3));
    // The press position stays where the button really went down, although the pointer has moved
    // on to (3, 3).
    EXPECT_EQ(input->pressPosition(), glm::vec2(2, 2));
    // The samples report the repeated press as a move, so code that walks them never sees two
    // presses without a release between.
    EXPECT_EQ(input->pointerSamples().back().action, PointerAction::Move);
}

TEST_F(InputTest, TouchZeroMirrorsThePointer) {
    input->queuePointer(PointerAction::Down, {100, 100});
    frame();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Began);
    frame();
    // Without an event the touch goes from Began to Stationary on the next frame, still held.
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Stationary);
    input->queuePointer(PointerAction::Move, {110, 95});
    frame();
    Touch t = input->getTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(110, 95));
    // Measured from the press at (100, 100): 110 - 100 and 95 - 100.
    EXPECT_EQ(t.deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(input->touchCount(), 1);
    // An index past the last touch gives a default touch and no error, and its phase alone looks
    // like a resting finger. Callers must check touchCount() first.
    EXPECT_EQ(input->getTouch(1).phase, TouchPhase::Stationary); // no second finger: an empty touch
}

TEST_F(InputTest, KeysChangeOncePerFrameEachAndFoldCase) {
    // Both spellings are one key, so the release is that key's second change and has to wait for
    // the next frame.
    input->queueKey("Escape", true);
    input->queueKey("escape", false);
    input->queueKey("space", true);
    frame();
    EXPECT_EQ(key("escape"), "HD-");
    EXPECT_EQ(key("ESCAPE"), "HD-");
    // Everything after the waiting release waits with it, so order is kept.
    EXPECT_EQ(key("space"), "---");
    EXPECT_TRUE(input->anyKeyDown());
    // The release of escape and the press of space now share a frame, being changes of different
    // keys.
    frame();
    EXPECT_EQ(key("escape"), "--U");
    EXPECT_EQ(key("space"), "HD-");
    frame();
    EXPECT_EQ(key("space"), "H--");
    EXPECT_FALSE(input->anyKeyDown());
    EXPECT_TRUE(input->anyKey());
    EXPECT_EQ(key("a"), "---");
}

// The limit of one change a frame holds for each key separately, not for the keyboard as a whole.
TEST_F(InputTest, DifferentKeysMayChangeInTheSameFrame) {
    input->queueKey("a", true);
    input->queueKey("left", true);
    input->queueKey("f11", true);
    frame();
    EXPECT_EQ(key("a"), "HD-");
    EXPECT_EQ(key("left"), "HD-");
    EXPECT_EQ(key("f11"), "HD-");
}

TEST_F(InputTest, KeysReportedWithACodeAreFoundByItToo) {
    input->queueKey("escape", true, 27);
    input->queueKey("kp 5", true, 0x40000061); // a key the code table leaves out, with the platform's code
    frame();
    EXPECT_TRUE(input->getKeyDown(27));
    EXPECT_TRUE(input->getKey(KeyCode::Escape));
    // The platform's code passed along with the event is enough for the lookup, even where the
    // name has no code in the table.
    EXPECT_TRUE(input->getKey(0x40000061));
    EXPECT_FALSE(input->getKey(KeyCode::Space));
    // After the release the code reads as up, just as the name does.
    input->queueKey("escape", false, 27);
    frame();
    EXPECT_TRUE(input->getKeyUp(27));
    EXPECT_FALSE(input->getKey(27));
}

// A script presses keys by name only; code that asks by code must still see them.
TEST_F(InputTest, AKeyGivenByNameOnlyIsFoundByTheCodeItsNameStandsFor) {
    const struct {
        const char* name;
        KeyCode code;
    } cases[] = {{"d", KeyCode::D},
                 {"A", KeyCode::A},
                 {"7", KeyCode::Alpha7},
                 {"space", KeyCode::Space},
                 {"Escape", KeyCode::Escape},
                 {"return", KeyCode::Return},
                 {"right", KeyCode::RightArrow},
                 {"pagedown", KeyCode::PageDown},
                 {"f12", KeyCode::F12}};
    // Each key is pressed and released on frames of its own, so every pass starts with nothing
    // held and a code can only answer for the name just queued.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input->queueKey(c.name, true);
        frame();
        EXPECT_TRUE(input->getKeyDown(c.code));
        EXPECT_TRUE(input->getKey(c.code));
        input->queueKey(c.name, false);
        frame();
        EXPECT_TRUE(input->getKeyUp(c.code));
        EXPECT_FALSE(input->getKey(c.code));
    }
    // A name the table doesn't know gives None, as do the empty name and a repeated letter. A
    // single character such as "/" stands for its own character code.
    EXPECT_EQ(keyCodeOf("kp 5"), KeyCode::None);
    EXPECT_EQ(keyCodeOf("dd"), KeyCode::None);
    EXPECT_EQ(keyCodeOf(""), KeyCode::None);
    EXPECT_EQ(keyCodeOf("/"), KeyCode('/'));
}

TEST_F(InputTest, TheMouseButtonCountsAsAnyKeyAndOtherButtonsReadAsUp) {
    input->queuePointer(PointerAction::Down, {0, 0});
    frame();
    // No key was queued: the pointer press alone counts.
    EXPECT_TRUE(input->anyKeyDown());
    // queuePointer() feeds button 0 only, so asking for another button is allowed and reads as up.
    EXPECT_FALSE(input->getMouseButton(1));
    EXPECT_FALSE(input->getMouseButtonDown(1));
}

TEST_F(InputTest, WheelTurnsAddUpForTheirFrameInPlaceAmongThePointerEvents) {
    input->queuePointer(PointerAction::Move, {40, 50});
    input->queueScroll(1.0f);
    input->queueScroll(0.5f); // a touchpad's fraction
    input->queuePointer(PointerAction::Move, {60, 50});
    input->queueScroll(0.0f); // nothing turned: not queued
    input->queueScroll(NAN);  // a broken reading: not queued
    frame();
    // Turns within a frame are summed: 1.0 + 0.5.
    EXPECT_FLOAT_EQ(input->mouseScrollDelta(), 1.5f);
    const auto& s = input->pointerSamples();
    // Two moves and two turns. The zero and the NaN leave no sample, and a NaN let into the sum
    // would have spoilt the whole frame's delta.
    ASSERT_EQ(s.size(), 4u);
    // The pointer ends the frame at (60, 50), but the turn's sample keeps the position from before
    // the second move.
    EXPECT_EQ(s[1].position, glm::vec2(40, 50)) << "a turn happens where the pointer is at that point";
    EXPECT_FLOAT_EQ(s[1].scroll, 1.0f);
    EXPECT_FLOAT_EQ(s[2].scroll, 0.5f);
    EXPECT_FLOAT_EQ(s[3].scroll, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(input->mouseScrollDelta(), 0.0f) << "a turn lasts one frame";

    // A turn queued behind a press that waits for the next frame waits with it.
    input->queuePointer(PointerAction::Down, {0, 0});
    input->queuePointer(PointerAction::Up, {0, 0});
    input->queueScroll(-2.0f);
    // Only the press applies here. The release waits, and the turn behind it arrives together with
    // it in the next frame.
    frame();
    EXPECT_FLOAT_EQ(input->mouseScrollDelta(), 0.0f);
    frame();
    EXPECT_EQ(pointer(), "--U1");
    EXPECT_FLOAT_EQ(input->mouseScrollDelta(), -2.0f);
}

// Records on each update whether the button went down, so the list has one entry per frame.
struct Poller final : Component {
    ENGINE_COMPONENT(Poller)
public:
    std::vector<bool> downs;
    void update() override { downs.push_back(engine().service<Input>()->getMouseButtonDown(0)); }
};

TEST_F(InputTest, UpdateSeesTheEventsOfItsOwnFrame) {
    auto* p = engine.createObject("poller")->addComponent<Poller>();
    // An idle frame first, so the list shows that the press isn't seen early.
    frame();
    input->queuePointer(PointerAction::Down, {0, 0});
    frame();
    frame();
    // The queue must be applied before components update, or the true would come a frame late. In
    // the third frame the button is still held but no longer newly down.
    EXPECT_EQ(p->downs, (std::vector<bool>{false, true, false}));
}

} // namespace
