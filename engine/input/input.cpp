#include "engine/input/input.h"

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

void Input::queuePointer(PointerAction action, glm::vec2 pixel) {
    Queued q;
    q.action = action;
    q.position = pixel;
    queue_.push_back(std::move(q));
}

void Input::queueKey(std::string name, bool down, int code) {
    if (name.empty()) return;
    Queued q;
    q.isKey = true;
    q.key = lowerAscii(std::move(name));
    if (code == 0) code = int(keyCodeOf(q.key));
    if (code != 0) codeNames_[code] = q.key;
    q.down = down;
    queue_.push_back(std::move(q));
}

void Input::queueScroll(float notches) {
    if (notches == 0.0f || !std::isfinite(notches)) return;
    Queued q;
    q.scroll = notches;
    queue_.push_back(std::move(q));
}

void Input::beginFrame() {
    if (applied_) return;
    applied_ = true;

    frameStartPosition_ = position_;
    pressedThisFrame_ = releasedThisFrame_ = false;
    scrollDelta_ = 0.0f;
    samples_.clear();
    keysDown_.clear();
    keysUp_.clear();

    bool pointerChanged = false;
    while (!queue_.empty()) {
        Queued& q = queue_.front();
        if (q.isKey) {
            bool held = keysHeld_.count(q.key) != 0;
            if (held != q.down) {
                if (keysDown_.count(q.key) || keysUp_.count(q.key)) break; // its second change: next frame
                if (q.down) {
                    keysHeld_.insert(q.key);
                    keysDown_.insert(q.key);
                } else {
                    keysHeld_.erase(q.key);
                    keysUp_.insert(q.key);
                }
            }
        } else if (q.scroll != 0.0f) {
            scrollDelta_ += q.scroll;
            samples_.push_back({PointerAction::Move, position_, q.scroll});
        } else {
            bool transition =
                (q.action == PointerAction::Down && !held_) || (q.action == PointerAction::Up && held_);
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
            samples_.push_back({effective, q.position});
        }
        queue_.pop_front();
    }
}

Touch Input::getTouch(int index) const {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    t.position = position_;
    t.deltaPosition = mouseDelta();
    if (pressedThisFrame_)
        t.phase = TouchPhase::Began;
    else if (releasedThisFrame_)
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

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
