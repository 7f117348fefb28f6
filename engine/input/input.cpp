/*
 * Turns raw pointer, key, wheel and controller events into state that holds still for a frame. The
 * queue methods drop or normalise what they are given and append it to one queue. beginFrame
 * clears the last frame's edges and drains that queue from the front until an event must wait; the
 * queries read what it left. The apply methods return false to stop the drain, which keeps later
 * events behind the waiting one. endFrame must run between frames, or beginFrame returns at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool hasUpper(std::string_view s) {
    for (char c : s)
        if (std::isupper(static_cast<unsigned char>(c))) return true;
    return false;
}

} // namespace

void Input::queuePointer(PointerAction action, glm::vec2 pixel, PointerSource source) {
    Queued q;
    q.action = action;
    q.position = pixel;
    q.source = source;
    queue_.push_back(std::move(q));
}

void Input::queueKey(std::string name, bool down, int code) {
    if (name.empty()) return;
    Queued q;
    q.kind = Kind::Key;
    q.key = lowerAscii(std::move(name));
    // A name keyCodeOf does not know keeps code 0 and is not recorded, so that key answers to its
    // name only.
    if (code == 0) code = int(keyCodeOf(q.key));
    if (code != 0) codeNames_[code] = q.key;
    q.down = down;
    queue_.push_back(std::move(q));
}

void Input::queueScroll(float notches) {
    // A NaN or an infinity would spoil scrollDelta_ for the whole frame.
    if (notches == 0.0f || !std::isfinite(notches)) return;
    Queued q;
    q.kind = Kind::Scroll;
    q.scroll = notches;
    queue_.push_back(std::move(q));
}

void Input::queuePadButton(PadButton button, bool down) {
    // Goes through the axis so that padHeld_ and padAxes_ agree about a trigger.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        queuePadAxis(button == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
                     down ? 1.0f : 0.0f);
        return;
    }
    Queued q;
    q.kind = Kind::PadButton;
    q.pad = size_t(button);
    q.down = down;
    queue_.push_back(std::move(q));
}

void Input::queuePadAxis(PadAxis axis, float value) {
    if (!std::isfinite(value)) return;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    Queued q;
    q.kind = Kind::PadAxis;
    q.pad = size_t(axis);
    // A value of -0.4 becomes 0 for a trigger but stays -0.4 for the stick.
    q.scroll = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    queue_.push_back(std::move(q));
}

void Input::queuePadLost() {
    Queued q;
    q.kind = Kind::PadLost;
    queue_.push_back(std::move(q));
}

namespace {

size_t triggerButton(size_t axis) {
    return size_t(axis == size_t(PadAxis::LeftTrigger) ? PadButton::LeftTrigger : PadButton::RightTrigger);
}

bool isTrigger(size_t axis) {
    return axis == size_t(PadAxis::LeftTrigger) || axis == size_t(PadAxis::RightTrigger);
}

} // namespace

bool Input::applyPadButton(size_t button, bool down) {
    // A repeat of the current state counts as applied and leaves no edge.
    if (padHeld_[button] == down) return true;
    if (padDown_[button] || padUp_[button]) return false; // its second change: next frame
    padHeld_[button] = down;
    (down ? padDown_ : padUp_)[button] = true;
    return true;
}

bool Input::applyPadAxis(size_t axis, float value) {
    if (isTrigger(axis)) {
        const size_t button = triggerButton(axis);
        // The threshold depends on the present state: from rest 0.4 does not press and 0.6 does;
        // once held, 0.4 keeps it down and 0.3 lets go.
        const bool held = padHeld_[button] ? value >= kTriggerRelease : value > kTriggerPress;
        // Returns before the axis is written, so the travel and the button change in the same
        // frame.
        if (!applyPadButton(button, held)) return false;
    }
    padAxes_[axis] = value;
    return true;
}

bool Input::applyPadLost() {
    // Checks every button before changing one, so the loss is applied whole or not at all. After
    // this pass no applyPadButton call below can return false.
    for (size_t b = 0; b < kPadButtonCount; ++b)
        if (padHeld_[b] && (padDown_[b] || padUp_[b])) return false;
    for (size_t b = 0; b < kPadButtonCount; ++b)
        applyPadButton(b, false);
    padAxes_.fill(0.0f);
    padLost_ = true;
    return true;
}

bool Input::anyPadButtonDown() const {
    for (bool down : padDown_)
        if (down) return true;
    return false;
}

glm::vec2 Input::padStick() const {
    const glm::vec2 raw(padAxes_[size_t(PadAxis::LeftX)], padAxes_[size_t(PadAxis::LeftY)]);
    const float length = glm::length(raw);
    // Also keeps a centred stick from dividing by zero below. Past the zone the rest is rescaled:
    // (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, and a corner of (1, 1), length 1.41, is capped to
    // length 1.
    if (length <= kStickDeadZone) return glm::vec2(0.0f);
    return raw / length * std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
}

float Input::padAxis(PadAxis axis) const {
    switch (axis) {
    case PadAxis::LeftX:
        return padStick().x;
    case PadAxis::LeftY:
        return padStick().y;
    default:
        return padAxes_[size_t(axis)];
    }
}

void Input::beginFrame() {
    if (applied_) return;
    applied_ = true;

    // Taken before the drain, so mouseDelta covers all the moves applied this frame.
    frameStartPosition_ = position_;
    pressedThisFrame_ = releasedThisFrame_ = false;
    scrollDelta_ = 0.0f;
    samples_.clear();
    keysDown_.clear();
    keysUp_.clear();
    padDown_.fill(false);
    padUp_.fill(false);
    padLost_ = false;

    bool pointerChanged = false;
    // An event is popped only after it has taken effect; a break leaves it at the front to be
    // tried first next frame.
    while (!queue_.empty()) {
        Queued& q = queue_.front();
        if (q.kind == Kind::PadButton) {
            if (!applyPadButton(q.pad, q.down)) break;
        } else if (q.kind == Kind::PadAxis) {
            if (!applyPadAxis(q.pad, q.scroll)) break;
        } else if (q.kind == Kind::PadLost) {
            if (!applyPadLost()) break;
        } else if (q.kind == Kind::Key) {
            bool held = keysHeld_.count(q.key) != 0;
            if (held != q.down) {
                // Down, up, down of one key queued together therefore spread over three frames. A
                // repeated down while held never gets here and is simply consumed.
                if (keysDown_.count(q.key) || keysUp_.count(q.key)) break; // its second change: next frame
                if (q.down) {
                    keysHeld_.insert(q.key);
                    keysDown_.insert(q.key);
                } else {
                    keysHeld_.erase(q.key);
                    keysUp_.insert(q.key);
                }
            }
        } else if (q.kind == Kind::Scroll) {
            scrollDelta_ += q.scroll;
            // queueScroll sets no source, so the sample says Mouse, and PadPointer takes a wheel
            // turn as the mouse taking over.
            samples_.push_back({PointerAction::Move, position_, q.scroll, q.source});
        } else {
            bool transition =
                (q.action == PointerAction::Down && !held_) || (q.action == PointerAction::Up && held_);
            // Must come before position_ is written, or a waiting release would already move the
            // pointer this frame. Plain moves after a press still go through.
            if (transition && pointerChanged) break;
            position_ = q.position;
            PointerAction effective = PointerAction::Move;
            if (transition) {
                pointerChanged = true;
                held_ = q.action == PointerAction::Down;
                effective = q.action;
                if (held_) {
                    pressedThisFrame_ = true;
                    pressPosition_ = q.position;
                } else {
                    releasedThisFrame_ = true;
                    releasePosition_ = q.position;
                }
            }
            samples_.push_back({effective, q.position, 0.0f, q.source});
        }
        queue_.pop_front();
    }
}

Touch Input::getTouch(int index) const {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = position_;
    t.deltaPosition = mouseDelta();
    // The two flags are never both set, as one frame takes one transition. Began and Ended win
    // over Moved, so movement in those frames shows only in deltaPosition.
    if (pressedThisFrame_)
        t.phase = TouchPhase::Began;
    else if (releasedThisFrame_)
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

// The sets compare with std::less<>, so a name without capitals is looked up as a view, with no
// string built; only a name with capitals pays for a folded copy.
bool Input::getKey(std::string_view name) const {
    return hasUpper(name) ? keysHeld_.count(lowerAscii(std::string(name))) != 0
                          : keysHeld_.find(name) != keysHeld_.end();
}

bool Input::getKeyDown(std::string_view name) const {
    return hasUpper(name) ? keysDown_.count(lowerAscii(std::string(name))) != 0
                          : keysDown_.find(name) != keysDown_.end();
}

bool Input::getKeyUp(std::string_view name) const {
    return hasUpper(name) ? keysUp_.count(lowerAscii(std::string(name))) != 0
                          : keysUp_.find(name) != keysUp_.end();
}

// Goes through the name queueKey recorded for the code, so both ways of asking read the same set.
// A code that was never queued reads as up.
bool Input::getKey(int code) const {
    auto it = codeNames_.find(code);
    return it != codeNames_.end() && getKey(it->second);
}

bool Input::getKeyDown(int code) const {
    auto it = codeNames_.find(code);
    return it != codeNames_.end() && getKeyDown(it->second);
}

bool Input::getKeyUp(int code) const {
    auto it = codeNames_.find(code);
    return it != codeNames_.end() && getKeyUp(it->second);
}

} // namespace engine
