#include "engine/ui/keyboard_focus.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kHistory = 16;
// A held arrow repeats after this long, this often (seconds of the frames' own time).
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.1;

constexpr struct {
    std::string_view key;
    FocusDirection direction;
} kArrows[] = {{"left", FocusDirection::Left},
               {"right", FocusDirection::Right},
               {"up", FocusDirection::Up},
               {"down", FocusDirection::Down}};
constexpr std::string_view kActivateKeys[] = {"return", "keypad enter", "space"};

bool isHorizontal(FocusDirection d) {
    return d == FocusDirection::Left || d == FocusDirection::Right;
}

bool hasInteractableSelectable(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isInteractable()) return true;
    return false;
}

bool isUnder(const GameObject& o, const GameObject* root) {
    if (!root) return true;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

bool taken(std::string_view key, std::span<const Ref<KeyShortcut>> shortcuts) {
    for (const Ref<KeyShortcut>& s : shortcuts)
        if (s && s->key == key) return true;
    return false;
}

} // namespace

GameObject* KeyboardFocus::shownControl() const {
    GameObject* o = focused_.get();
    return shown_ && o && o->activeInHierarchy() && !o->isDestroyPending() ? o : nullptr;
}

Rect KeyboardFocus::rectOf(const GameObject& control) const {
    const auto* rt = control.getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// In the order the canvases draw, as the event system collects its shortcuts: parents before
// children, a canvas inside another met in its own place among the canvases.
void KeyboardFocus::walk(GameObject& object, bool isCanvasRoot) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    if (!isCanvasRoot && object.getComponent<Canvas>()) return;
    for (const auto& c : object.components())
        if (auto* s = dynamic_cast<FocusScope*>(c.get()); s && s->isActiveAndEnabled())
            scopes_.push_back({s, &object});
    if (hasInteractableSelectable(object)) controls_.push_back(&object);
    for (const auto& child : object.children())
        walk(*child, false);
}

void KeyboardFocus::collectControls() {
    controls_.clear();
    reachable_.clear();
    scopes_.clear();
    canvasesInDrawOrder(engine_, canvases_);
    for (const CanvasGraphics& entry : canvases_)
        walk(entry.canvas->gameObject(), true);
    modal_ = nullptr;
    horizontalArrows_ = true;
    for (const Scope& s : scopes_) {
        if (s.scope->modal) modal_ = s.object;
        if (!s.scope->horizontalArrows) horizontalArrows_ = false;
    }
}

bool KeyboardFocus::canReach(const GameObject& control) const {
    if (!isUnder(control, modal_)) return false;
    const Rect r = rectOf(control);
    const Rect screen{0, 0, float(engine_.screenSize().x), float(engine_.screenSize().y)};
    if (r.width <= 0 || r.height <= 0 || !screen.contains(r.center())) return false;
    // What a press at its centre would reach: a control under a veil, a window or its own locked
    // cover is not the player's to press.
    return events_.controlAt(r.center(), canvases_) == &control;
}

void KeyboardFocus::collect() {
    collectControls();
    for (GameObject* control : controls_)
        if (canReach(*control)) reachable_.push_back(control);
}

std::span<GameObject* const> KeyboardFocus::reachableControls() {
    collect();
    return reachable_;
}

bool KeyboardFocus::isReachable(const GameObject& control) const {
    return std::find(reachable_.begin(), reachable_.end(), &control) != reachable_.end();
}

GameObject* KeyboardFocus::firstIn(const GameObject* within) const {
    std::vector<GameObject*> inside;
    std::vector<Rect> rects;
    for (GameObject* c : reachable_)
        if (isUnder(*c, within)) {
            inside.push_back(c);
            rects.push_back(rectOf(*c));
        }
    const std::vector<int> order = readingOrder(rects);
    return order.empty() ? nullptr : inside[size_t(order.front())];
}

GameObject* KeyboardFocus::topPanel() const {
    for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
        for (GameObject* c : reachable_)
            if (isUnder(*c, s->object)) return s->object;
    return nullptr;
}

GameObject* KeyboardFocus::fallback() const {
    if (reachable_.empty()) return nullptr;
    // The latest focused control inside `within` that is still reachable, or the one now in its place
    // there (Select where Buy was, the attack button where a weapon's unlock veil was).
    auto latestIn = [&](const GameObject* within) -> GameObject* {
        for (auto h = history_.rbegin(); h != history_.rend(); ++h) {
            GameObject* o = h->control.get();
            if (!o || !isUnder(*o, within)) continue;
            if (isReachable(*o)) return o;
            for (GameObject* c : reachable_)
                if (isUnder(*c, within) && rectOf(*c).contains(h->rect.center())) return c;
        }
        return nullptr;
    };
    if (GameObject* panel = topPanel()) {
        if (GameObject* o = latestIn(panel)) return o;
        const auto* scope = panel->getComponent<FocusScope>();
        if (GameObject* first = scope ? scope->firstSelected.get() : nullptr) {
            if (isReachable(*first)) return first;
            if (GameObject* o = firstIn(first)) return o;
        }
        if (GameObject* o = firstIn(panel)) return o;
    }
    if (GameObject* o = latestIn(nullptr)) return o;
    return firstIn(nullptr);
}

void KeyboardFocus::setFocus(GameObject* control) {
    focused_ = control;
    if (!control) return;
    focusScene_ = engine_.sceneName();
    std::erase_if(history_, [&](const Visit& h) { return !h.control || h.control.get() == control; });
    if (history_.size() >= kHistory) history_.erase(history_.begin());
    history_.push_back({Ref<GameObject>(control), rectOf(*control)});
}

bool KeyboardFocus::focus(GameObject& control, bool show) {
    collect();
    if (!isReachable(control)) return false;
    setFocus(&control);
    shown_ = show;
    return true;
}

void KeyboardFocus::pointerMoved() {
    shown_ = false;
}

void KeyboardFocus::pointerPressed(GameObject* control) {
    shown_ = false;
    if (control && hasInteractableSelectable(*control)) setFocus(control);
}

bool KeyboardFocus::stepSlider(GameObject& control, FocusDirection direction) {
    auto* slider = control.getComponent<Slider>();
    if (!slider || !slider->isInteractable() || slider->isHorizontal() != isHorizontal(direction))
        return false;
    const bool towardsFarEnd = direction == FocusDirection::Right || direction == FocusDirection::Up;
    slider->step(towardsFarEnd ? 1 : -1);
    return true; // at either end the key still belongs to the slider: the focus stays on it
}

bool KeyboardFocus::showIfHidden() {
    collect();
    GameObject* current = focused_.get();
    if (current && !isReachable(*current)) current = nullptr;
    if (shown_ && current) return false;
    shown_ = true;
    setFocus(current ? current : fallback());
    return true;
}

void KeyboardFocus::moveFocus(FocusDirection direction) {
    if (showIfHidden()) return;
    GameObject* current = focused_.get();
    if (stepSlider(*current, direction)) return;
    if (!horizontalArrows_) {
        // Only up and down move: a step along the reading order.
        if (isHorizontal(direction)) return;
        rects_.clear();
        for (GameObject* c : reachable_)
            rects_.push_back(rectOf(*c));
        const std::vector<int> order = readingOrder(rects_);
        const auto at =
            std::find_if(order.begin(), order.end(), [&](int i) { return reachable_[size_t(i)] == current; });
        const long next = (at - order.begin()) + (direction == FocusDirection::Down ? 1 : -1);
        if (next >= 0 && next < long(order.size())) setFocus(reachable_[size_t(order[size_t(next)])]);
        return;
    }
    rects_.clear();
    for (GameObject* c : reachable_)
        rects_.push_back(rectOf(*c)); // its own rect is never picked
    const int target = focusTargetInDirection(rectOf(*current), rects_, direction);
    if (target >= 0) setFocus(reachable_[size_t(target)]);
}

void KeyboardFocus::activate() {
    if (showIfHidden()) return;
    GameObject* current = focused_.get();
    if (current->getComponent<Slider>()) return; // a click would jump it to the track's middle
    events_.click(*current);
}

void KeyboardFocus::handleKeys(const Input& in, std::span<const Ref<KeyShortcut>> shortcutsThatActed) {
    const double now = engine_.unscaledTime();
    for (size_t i = 0; i < std::size(kArrows); ++i) {
        const auto& arrow = kArrows[i];
        double& next = nextRepeat_[i];
        if (in.getKeyDown(arrow.key)) {
            next = now + kRepeatDelay;
            if (!taken(arrow.key, shortcutsThatActed)) moveFocus(arrow.direction);
        } else if (in.getKey(arrow.key) && now >= next - 1e-9) {
            // Held, it repeats as a desktop's keys do (the platform hands on no repeats of its own).
            next += kRepeatInterval;
            if (shown_) moveFocus(arrow.direction);
        }
    }
    for (std::string_view key : kActivateKeys)
        if (in.getKeyDown(key) && !taken(key, shortcutsThatActed)) {
            activate();
            break; // Return and Space together press once
        }
}

void KeyboardFocus::validate() {
    if (!shown_) return;
    // A new screen starts without the highlight, so that Enter or Space there presses nothing the
    // player has not chosen yet.
    if (engine_.sceneName() != focusScene_) {
        shown_ = false;
        focused_.reset();
        return;
    }
    // The usual frame: the focused control is still there, and one hit test says so.
    collectControls();
    GameObject* current = focused_.get();
    if (current && std::find(controls_.begin(), controls_.end(), current) != controls_.end() &&
        canReach(*current)) {
        if (!history_.empty() && history_.back().control.get() == current)
            history_.back().rect = rectOf(*current); // it may move (a window sliding in)
        return;
    }
    for (GameObject* control : controls_)
        if (canReach(*control)) reachable_.push_back(control);
    setFocus(fallback());
}

} // namespace engine
