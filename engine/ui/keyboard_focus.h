// The keyboard's focus on the UI: one focused control at a time, moved by the arrow keys and pressed
// by Enter, as a desktop game lets a player without a mouse (or with a gamepad's d-pad, which comes
// in as the arrows) use every panel. The event system (event_system.h) owns it and feeds it the
// frame's pointer and keys after its own routing, so Escape keeps going to the topmost KeyShortcut.
//
// Reachable: a control (an object with an interactable Selectable) that is active, lies on screen
// and takes a press at its centre (nothing drawn over it takes the press), inside the topmost open
// modal panel when there is one (focus_scope.h). Focus never rests on anything else: when the focused
// control stops being reachable (its window closed, it was switched off, a message opened over it)
// the focus goes back to the latest focused control in the top panel (the topmost panel with a
// reachable control: the window's opener, once the window closed) that is still reachable, or to the
// control now in its place (Select where Buy was); else to that panel's first control; else the same
// anywhere; else to the first control on screen.
//
// Keys: an arrow moves the focus to the nearest reachable control that way (focus_navigation.h); a
// focused slider takes the arrows along its track as steps and leaves by the others. A held arrow
// repeats after 0.4 s, ten times a second. Return, the keypad's Enter and Space press the focused
// control as a click does (a button's onClick, a toggle flips); a slider ignores them. A key that a
// KeyShortcut took this frame is not navigation, so a screen that wants Space (or an arrow) for
// itself gives it a shortcut, or turns the arrows off with a FocusScope.
//
// Shown: the highlight (drawn by the renderer around shownControl()) appears with the first arrow or
// Enter and hides when the pointer moves or presses, as on a desktop, and when another scene loads.
// That first key only shows it: on the focused control when it is still reachable, else where the
// rule above puts it. So Enter never presses a control the player has not seen chosen. A press on a
// control makes it the focused one, hidden.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/rect.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class EventSystem;
class FocusScope;
class GameObject;
class Input;
class KeyShortcut;

class KeyboardFocus {
public:
    KeyboardFocus(Engine& engine, EventSystem& events) : engine_(engine), events_(events) {}

    GameObject* focused() const { return focused_.get(); }
    bool isShown() const { return shown_; }
    // The control to draw the highlight around: the focused one while shown and still active.
    GameObject* shownControl() const;

    // Focuses that control when it is reachable now; false, and nothing changed, when not.
    bool focus(GameObject& control, bool show);

    // The pointer moved (hides the highlight) or pressed (and on a control: it becomes the focus).
    void pointerMoved();
    void pointerPressed(GameObject* control);

    // The frame's arrows and Enter, after the shortcuts took theirs; every frame, for held arrows.
    void handleKeys(const Input& in, std::span<const Ref<KeyShortcut>> shortcutsThatActed);
    void moveFocus(FocusDirection direction);
    void activate();
    // Keeps a shown focus on a reachable control (every frame, after the keys).
    void validate();

    // The controls the arrows reach now, in the order the player sees them (back to front).
    std::span<GameObject* const> reachableControls();

private:
    struct Scope {
        FocusScope* scope;
        GameObject* object;
    };
    // Shows the highlight when it is hidden or on nothing reachable: true when it did (the key that
    // asked does nothing more).
    bool showIfHidden();
    void collectControls(); // the controls and panels on screen, the topmost modal one
    void collect();         // and which of the controls the arrows reach
    bool canReach(const GameObject& control) const;
    void walk(GameObject& object, bool isCanvasRoot);
    bool isReachable(const GameObject& control) const; // against the last collect()
    GameObject* topPanel() const;                      // the topmost scope holding a reachable control
    GameObject* fallback() const;
    GameObject* firstIn(const GameObject* within) const;
    Rect rectOf(const GameObject& control) const;
    void setFocus(GameObject* control);
    bool stepSlider(GameObject& control, FocusDirection direction);

    Engine& engine_;
    EventSystem& events_;
    Ref<GameObject> focused_;
    bool shown_ = false;
    std::string focusScene_; // the scene the focus was last set in
    // The focused controls, the latest (the focused one) last, each where it was last seen.
    struct Visit {
        Ref<GameObject> control;
        Rect rect;
    };
    std::vector<Visit> history_;
    // Kept from one collect() to the next, so that the keys cost the heap nothing once warm.
    std::vector<CanvasGraphics> canvases_;
    std::vector<GameObject*> controls_;  // every active control with an interactable Selectable
    std::vector<GameObject*> reachable_; // those the arrows reach now
    std::vector<Scope> scopes_;
    std::array<double, 4> nextRepeat_{}; // when each held arrow repeats next (left, right, up, down)
    std::vector<Rect> rects_;            // scratch of moveFocus
    GameObject* modal_ = nullptr;
    bool horizontalArrows_ = true;
};

} // namespace engine
