// The frame's view of the pointer (mouse or first finger) and the keyboard. The platform layer (SDL)
// or the automation queues raw events at any time; they take effect at the start of the next frame's
// input hook, so every component sees one consistent state for the whole frame.
//
// Several events queued for one frame are applied in order, with one rule: the pointer button and
// each key change state at most once per frame. An event that would change a state a second time
// waits, with everything queued after it, for the next frame. So a press and a release queued
// together show getMouseButtonDown on one frame and getMouseButtonUp on the next, and nothing that
// polls once a frame can miss either. A press while already held and a release while up only move
// the pointer. A turn of the mouse wheel is applied in its place among the pointer events, over the
// pointer's position at that point.
#pragma once

#include "engine/core/service.h"
#include "engine/input/key_code.h"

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
};

class Input : public Service {
public:
    Input() = default;
    explicit Input(Engine&) {} // for symmetry with the other services; the input needs no engine

    // --- Feeding (platform, automation) ------------------------------------------------------
    void queuePointer(PointerAction action, glm::vec2 pixel);
    // Key names are SDL's, lower case ("escape", "space", "a", "left", "f11"); upper case is folded.
    // `code` is the platform's key code (key_code.h); 0 when the sender knows only the name, and then
    // the key takes the code its name stands for.
    void queueKey(std::string name, bool down, int code = 0);
    // Notches of the vertical wheel, as SDL counts them: positive away from the player (up), negative
    // toward them; a touchpad gives fractions.
    void queueScroll(float notches);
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

    // The pointer events that took effect this frame, in order (the event system routes them).
    const std::vector<PointerSample>& pointerSamples() const { return samples_; }

private:
    struct Queued {
        bool isKey = false;
        float scroll = 0.0f; // a wheel turn, when not 0
        PointerAction action = PointerAction::Move;
        glm::vec2 position{0.0f};
        std::string key;
        bool down = false;
    };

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
};

} // namespace engine
