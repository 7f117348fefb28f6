// Routes the pointer each frame (in the input hook, after Input has applied its events). A press goes
// to the topmost UI control under it: the last graphic drawn there (see draw_order.h) that is a
// raycast target, then up to the nearest object with a PointerHandler (pointer_handler.h), whose
// components get onPointerDown. Releasing over the same control is a click (onPointerUp, then
// onPointerClick); leaving it while held, or releasing elsewhere, sends onPointerExit. While held,
// PointerHandlers get onPointerHeld every frame after the press.
//
// A press that hits no UI control goes to the 3D world: a ray from the main camera through the
// pointer, unlimited in length; the components of the hit collider's object get onMouseDown, then
// onMouseDrag on every later frame while held, and onMouseUp at the release (wherever it happens). A
// TouchArea with `passToWorld` takes its press and lets it reach the world as well.
//
// A wheel turn goes to the nearest ScrollHandler at or above the graphic under the pointer
// (scroll_handler.h), wherever the pointer's button is; the world gets none.
//
// A key that goes down goes to the topmost active KeyShortcut for it (key_shortcut.h), after the
// pointer's events. Every key of the frame finds its shortcut before any acts, so a shortcut that
// closes its window never hands the same press on to the one below. The keys no shortcut took then
// go to the keyboard focus (keyboard_focus.h): the arrows move it, Enter presses the focused control.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/service.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/keyboard_focus.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Graphic;
class Input;
class KeyShortcut;
struct PointerEvent;

class EventSystem : public Service {
public:
    explicit EventSystem(Engine& engine) : engine_(engine), focus_(engine, *this) {}

    void input() override;

    // The topmost raycast-target graphic under a pixel, its object, and the control that would take
    // a press there (none: the press would go to the world).
    Graphic* hitGraphic(glm::vec2 pixel) const;
    GameObject* hitTest(glm::vec2 pixel) const;
    GameObject* controlAt(glm::vec2 pixel) const;
    // The same against a draw order the caller has just collected (draw_order.h).
    GameObject* controlAt(glm::vec2 pixel, const std::vector<CanvasGraphics>& drawOrder) const;
    bool isPointerOverUi(glm::vec2 pixel) const { return hitGraphic(pixel) != nullptr; }

    // What a real click on that control does — down, up, click at its centre — regardless of what
    // covers it (automation's `click PATH`). A label inside a button clicks the button. False, and
    // nothing sent, when the control is inactive or its Button / Slider is not interactable.
    bool click(GameObject& control);

    KeyboardFocus& focus() { return focus_; }
    const KeyboardFocus& focus() const { return focus_; }

    GameObject* pressedControl() const { return uiPress_.get(); }
    GameObject* pressedWorldObject() const { return worldPress_.get(); }

private:
    void press(glm::vec2 pixel);
    void pressWorld(glm::vec2 pixel); // the ray into the world and its onMouseDown
    void move(glm::vec2 pixel);
    void release(glm::vec2 pixel);
    void held(glm::vec2 pixel);
    void scroll(glm::vec2 pixel, float notches);
    void routeKeys(const Input& in);
    void collectShortcuts(GameObject& object, bool isCanvasRoot);
    void addShortcuts(const GameObject& object);
    PointerEvent makeEvent(glm::vec2 pixel) const;
    GameObject* handlerFrom(GameObject& hit) const;
    template <class Fn> void sendToComponents(GameObject* object, Fn&& fn);

    Engine& engine_;
    Ref<GameObject> uiPress_;
    Ref<GameObject> worldPress_;
    Ref<GameObject> hovered_;
    bool over_ = false; // the pointer is still over the control it pressed
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    std::vector<std::vector<Ref<Component>>> snapshots_; // see sendToComponents
    // Kept for routeKeys: the active shortcuts, bottom to top, and the ones that act this frame.
    std::vector<KeyShortcut*> shortcuts_;
    std::vector<Ref<KeyShortcut>> keyWinners_;
    size_t depth_ = 0;
    KeyboardFocus focus_;
    glm::vec2 pointerAt_{-1.0f}; // where the pointer was last seen: a move elsewhere hides the focus
    // Kept for hitGraphic, which every pointer move asks.
    mutable struct {
        std::vector<CanvasGraphics> canvases;
        std::vector<Graphic*> graphics;
    } drawOrder_;
};

} // namespace engine
