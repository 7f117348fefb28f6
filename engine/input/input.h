// The frame's view of the pointer (mouse or first finger), the keyboard and a game controller. The
// platform layer (SDL) or the automation queues raw events at any time; they take effect at the start
// of the next frame's input hook, so every component sees one consistent state for the whole frame.
//
// Several events queued for one frame are applied in order, with one rule: the pointer button, each
// key and each controller button change state at most once per frame. An event that would change a
// state a second time waits, with everything queued after it, for the next frame. So a press and a
// release queued together show getMouseButtonDown on one frame and getMouseButtonUp on the next, and
// nothing that polls once a frame can miss either. A press while already held and a release while up
// only move the pointer. A turn of the mouse wheel is applied in its place among the pointer events,
// over the pointer's position at that point.
//
// The controller: its buttons as above; the left stick and the triggers as axes, the last value of the
// frame counting. A trigger is also a button, pressed once past half its travel and let go only when
// it is back under a third of it, so that a finger resting near the middle does not flicker it. The
// stick reads 0 inside a round dead zone and rises from there to 1 at the rim, so a stick that does
// not quite centre moves nothing. Controllers plugged in together act as one.
#pragma once

#include "engine/core/service.h"
#include "engine/input/key_code.h"
#include "engine/input/pad_button.h"

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class PointerAction { Down, Move, Up };

// What moved the pointer: the controller's pointer (pad_pointer.h) gives way to a mouse or a finger.
enum class PointerSource { Mouse, Touch, Pad };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Stationary;
};

// One pointer event as it took effect this frame (a press while held reads as a Move). A wheel turn
// is a Move that stays in place, with its notches in `scroll`.
struct PointerSample {
    PointerAction action = PointerAction::Move;
    glm::vec2 position{0.0f};
    float scroll = 0.0f;
    PointerSource source = PointerSource::Mouse;
};

class Input : public Service {
public:
    Input() = default;
    explicit Input(Engine&) {} // for symmetry with the other services; the input needs no engine

    // --- Feeding (platform, automation) ------------------------------------------------------
    void queuePointer(PointerAction action, glm::vec2 pixel, PointerSource source = PointerSource::Mouse);
    // Key names are SDL's, lower case ("escape", "space", "a", "left", "f11"); upper case is folded.
    // `code` is the platform's key code (key_code.h); 0 when the sender knows only the name, and then
    // the key takes the code its name stands for.
    void queueKey(std::string name, bool down, int code = 0);
    // Notches of the vertical wheel, as SDL counts them: positive away from the player (up), negative
    // toward them; a touchpad gives fractions.
    void queueScroll(float notches);
    // A controller's button; a trigger pressed as a button is its axis at 1 (0 when let go).
    void queuePadButton(PadButton button, bool down);
    // An axis's position: the stick's from -1 to 1, a trigger's from 0 to 1; beyond is clamped.
    void queuePadAxis(PadAxis axis, float value);
    // A controller went away: every held controller button is let go and the axes rest, so that
    // nothing stays pressed. Waits for the next frame when one of the held buttons changed this frame.
    void queuePadLost();
    bool hasQueuedEvents() const { return !queue_.empty(); }

    void input() override { beginFrame(); }
    void endFrame() override { applied_ = false; }
    // Applies the queued events for this frame; once per frame, whoever asks first (the event system
    // asks too, so the order of the services does not matter).
    void beginFrame();

    // --- Queries during the frame --------------------------------------------------------------
    glm::vec2 mousePosition() const { return position_; }
    glm::vec2 mouseDelta() const { return position_ - frameStartPosition_; }
    // The wheel's notches that took effect this frame, added up.
    float mouseScrollDelta() const { return scrollDelta_; }
    // Button 0 is the only one (left mouse button or the first finger); other buttons read as up.
    bool getMouseButton(int button) const { return button == 0 && held_; }
    bool getMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
    bool getMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
    // Where the current (or last) press started and where the last release happened.
    glm::vec2 pressPosition() const { return pressPosition_; }
    glm::vec2 releasePosition() const { return releasePosition_; }

    // Touch 0 mirrors the pointer: present while held and on the frame it is released.
    int touchCount() const { return held_ || releasedThisFrame_ ? 1 : 0; }
    Touch getTouch(int index) const;

    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    // The same by key code: every key named in key_code.h, and any other the platform reported
    // with a code.
    bool getKey(int code) const;
    bool getKeyDown(int code) const;
    bool getKeyUp(int code) const;
    bool getKey(KeyCode code) const { return getKey(int(code)); }
    bool getKeyDown(KeyCode code) const { return getKeyDown(int(code)); }
    bool getKeyUp(KeyCode code) const { return getKeyUp(int(code)); }
    // A key or the pointer button went down this frame.
    bool anyKeyDown() const { return !keysDown_.empty() || pressedThisFrame_; }
    bool anyKey() const { return !keysHeld_.empty() || held_; }
    // A key of the keyboard (not the pointer) went down this frame.
    bool anyKeyboardKeyDown() const { return !keysDown_.empty(); }

    // The controller, as it stands this frame.
    bool getPadButton(PadButton button) const { return padHeld_[size_t(button)]; }
    bool getPadButtonDown(PadButton button) const { return padDown_[size_t(button)]; }
    bool getPadButtonUp(PadButton button) const { return padUp_[size_t(button)]; }
    bool anyPadButtonDown() const;
    // The left stick past its dead zone: length 0 inside it, up to 1 at the rim.
    glm::vec2 padStick() const;
    // An axis after its dead zone: the stick's components as padStick gives them, a trigger's travel.
    float padAxis(PadAxis axis) const;
    // True on the frame a lost controller's buttons were let go (queuePadLost).
    bool padLost() const { return padLost_; }

    static constexpr float kStickDeadZone = 0.2f;   // of the stick's travel from the centre
    static constexpr float kTriggerPress = 0.5f;    // a trigger presses past this
    static constexpr float kTriggerRelease = 0.33f; // and lets go under this

    // The pointer events that took effect this frame, in order (the event system routes them).
    const std::vector<PointerSample>& pointerSamples() const { return samples_; }

private:
    enum class Kind { Pointer, Scroll, Key, PadButton, PadAxis, PadLost };
    struct Queued {
        Kind kind = Kind::Pointer;
        float scroll = 0.0f; // notches of a wheel turn; an axis's value
        PointerAction action = PointerAction::Move;
        PointerSource source = PointerSource::Mouse;
        glm::vec2 position{0.0f};
        std::string key;
        size_t pad = 0; // the button or the axis
        bool down = false;
    };

    // False when the event must wait for the next frame.
    bool applyPadButton(size_t button, bool down);
    bool applyPadAxis(size_t axis, float value);
    bool applyPadLost();

    std::deque<Queued> queue_;
    bool applied_ = false;

    glm::vec2 position_{0.0f};
    glm::vec2 frameStartPosition_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 releasePosition_{0.0f};
    float scrollDelta_ = 0.0f;
    bool held_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    std::vector<PointerSample> samples_;

    std::set<std::string, std::less<>> keysHeld_;
    std::set<std::string, std::less<>> keysDown_;
    std::set<std::string, std::less<>> keysUp_;
    std::map<int, std::string> codeNames_; // every code seen, with its key's name

    std::array<bool, kPadButtonCount> padHeld_{};
    std::array<bool, kPadButtonCount> padDown_{};
    std::array<bool, kPadButtonCount> padUp_{};
    std::array<float, kPadAxisCount> padAxes_{}; // as the controller gave them
    bool padLost_ = false;
};

} // namespace engine
