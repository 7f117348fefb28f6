/*
 * Turns the frame's input into calls on components. input() replays the pointer samples in order
 * through press, move, release and scroll, then sends the held events, then routes keys to
 * shortcuts and hands over to the keyboard focus. A press stores its target in uiPress_ or
 * worldPress_, or in both when a touch area lets it through; the later steps send to those stored
 * targets until a release clears them. Targets are kept as Refs and looked up again before use,
 * since a handler may destroy objects. Component events go out through sendToComponents, while key
 * shortcuts are pressed directly.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_area.h"

namespace engine {

// Calls `fn` on every active, enabled component of the object. A handler may add or remove
// components, or deactivate the object, so the list is taken first and each one checked again.
// The lists are kept, one per nesting level (a handler may send further events), so that a held
// pointer costs the heap nothing a frame.
template <class Fn> void EventSystem::sendToComponents(GameObject* object, Fn&& fn) {
    if (!object || !object->activeInHierarchy()) return;
    // A handler that sends another event runs this at the next depth: the outer send walks
    // snapshots_[0] while the nested one fills snapshots_[1].
    const size_t level = depth_++;
    if (snapshots_.size() <= level) snapshots_.resize(level + 1);
    snapshots_[level].clear();
    for (const auto& c : object->components())
        snapshots_[level].emplace_back(c.get());
    // By index: a nested send may grow the outer list of levels.
    for (size_t i = 0; i < snapshots_[level].size(); ++i)
        if (Component* c = snapshots_[level][i].get(); c && c->isActiveAndEnabled()) fn(*c);
    --depth_;
}

// Walks the draw order backwards, so the first match is the one drawn last, on top. drawOrder_ is
// rebuilt here on every call and its canvas list is shared with routeKeys, so nothing may hold on
// to its contents across a hit test.
Graphic* EventSystem::hitGraphic(glm::vec2 pixel) const {
    std::vector<Graphic*>& graphics = drawOrder_.graphics;
    graphicsInDrawOrder(engine_, drawOrder_.canvases, graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (RectTransform* rt = g->rectTransform(); rt && rt->contains(pixel)) return g;
    }
    return nullptr;
}

GameObject* EventSystem::hitTest(glm::vec2 pixel) const {
    Graphic* g = hitGraphic(pixel);
    return g ? &g->gameObject() : nullptr;
}

GameObject* EventSystem::controlAt(glm::vec2 pixel) const {
    GameObject* hit = hitTest(pixel);
    return hit ? handlerFrom(*hit) : nullptr;
}

GameObject* EventSystem::controlAt(glm::vec2 pixel, const std::vector<CanvasGraphics>& drawOrder) const {
    for (auto canvas = drawOrder.rbegin(); canvas != drawOrder.rend(); ++canvas)
        for (auto g = canvas->graphics.rbegin(); g != canvas->graphics.rend(); ++g)
            if (RectTransform* rt = (*g)->rectTransform(); (*g)->raycastTarget && rt && rt->contains(pixel))
                return handlerFrom((*g)->gameObject());
    return nullptr;
}

// Climbs from the hit object to the nearest one with an active, enabled PointerHandler. When none
// is found the hit object itself is returned, never null, so a plain panel still takes the press
// and keeps it from the world behind.
GameObject* EventSystem::handlerFrom(GameObject& hit) const {
    for (GameObject* o = &hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return o;
    return &hit;
}

// delta runs from lastPosition_, so callers build the event before they move lastPosition_ on.
// press sets it first, which gives a press a delta of zero.
PointerEvent EventSystem::makeEvent(glm::vec2 pixel) const {
    PointerEvent e;
    e.position = pixel;
    e.pressPosition = pressPosition_;
    e.delta = pixel - lastPosition_;
    e.pointerPress = uiPress_;
    e.hovered = hovered_;
    return e;
}

void EventSystem::input() {
    Input* in = engine_.service<Input>();
    if (!in) return;
    in->beginFrame();
    bool pressedNow = false;
    for (const PointerSample& s : in->pointerSamples()) {
        if (s.position != pointerAt_) focus_.pointerMoved();
        pointerAt_ = s.position;
        switch (s.action) {
        case PointerAction::Down:
            press(s.position);
            focus_.pointerPressed(uiPress_.get());
            pressedNow = true;
            break;
        case PointerAction::Move:
            move(s.position);
            if (s.scroll != 0.0f) scroll(s.position, s.scroll);
            break;
        case PointerAction::Up:
            release(s.position);
            break;
        }
    }
    // A frame with a press in it sends no held events, even if the button is still down, so the
    // first onPointerHeld or onMouseDrag comes on a later frame.
    if (in->getMouseButton(0) && !pressedNow) held(in->mousePosition());
    routeKeys(*in);
    focus_.handleKeys(*in, keyWinners_);
    focus_.validate();
}

namespace {

bool underCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

} // namespace

void EventSystem::addShortcuts(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* k = dynamic_cast<KeyShortcut*>(c.get()); k && k->isActiveAndEnabled())
            shortcuts_.push_back(k);
}

// In the order the canvas draws: parents before children, siblings in order; a canvas inside is a
// tree of its own, met in its own place among the canvases.
void EventSystem::collectShortcuts(GameObject& object, bool isCanvasRoot) {
    if (!object.activeInHierarchy()) return;
    if (!isCanvasRoot && object.getComponent<Canvas>()) return;
    addShortcuts(object);
    for (const auto& child : object.children())
        collectShortcuts(*child, false);
}

// Gathers shortcuts bottom to top, then picks from the top down, at most one per key. With
// shortcuts for the same key in a window and in the menu beneath it, the window's is found first
// and the menu's is skipped as taken.
void EventSystem::routeKeys(const Input& in) {
    keyWinners_.clear();
    if (!in.anyKeyboardKeyDown()) return;
    shortcuts_.clear();
    // Shortcuts outside any canvas go in first, which places them below those on canvases.
    engine_.forEachObject(
        [&](GameObject& o) {
            if (!underCanvas(o)) addShortcuts(o);
        },
        false);
    canvasesInDrawOrder(engine_, drawOrder_.canvases);
    for (const CanvasGraphics& entry : drawOrder_.canvases)
        collectShortcuts(entry.canvas->gameObject(), true);

    for (auto top = shortcuts_.rbegin(); top != shortcuts_.rend(); ++top) {
        KeyShortcut* k = *top;
        if (!in.getKeyDown(k->key)) continue;
        bool taken = false;
        for (const Ref<KeyShortcut>& w : keyWinners_)
            taken = taken || (w && w->key == k->key);
        if (!taken) keyWinners_.emplace_back(k);
    }
    // An earlier press may have destroyed or disabled a later winner, so each is checked again
    // just before it acts.
    for (const Ref<KeyShortcut>& w : keyWinners_)
        if (KeyShortcut* k = w.get(); k && k->isActiveAndEnabled()) k->press();
}

void EventSystem::press(glm::vec2 pixel) {
    uiPress_.reset();
    worldPress_.reset();
    pressPosition_ = lastPosition_ = pixel;

    if (GameObject* hit = hitTest(pixel)) {
        GameObject* control = handlerFrom(*hit);
        uiPress_ = control;
        hovered_ = control;
        over_ = true;
        PointerEvent e = makeEvent(pixel);
        // Read before the handlers run, since one of them may remove the touch area or its object.
        const auto* area = control->getComponent<TouchArea>();
        const bool toWorld = area && area->passToWorld;
        sendToComponents(control, [&](Component& c) { c.onPointerDown(e); });
        if (toWorld) pressWorld(pixel);
        return;
    }

    hovered_.reset();
    pressWorld(pixel);
}

void EventSystem::pressWorld(glm::vec2 pixel) {
    Camera* camera = Camera::main(engine_);
    PhysicsWorld* physics = PhysicsWorld::of(engine_);
    if (!camera || !physics) return;
    RaycastHit hit;
    if (!physics->raycast(camera->screenPointToRay(pixel), PhysicsWorld::kUnlimited, hit) || !hit.collider)
        return;
    GameObject* object = &hit.collider->gameObject();
    worldPress_ = object;
    sendToComponents(object, [](Component& c) { c.onMouseDown(); });
}

// Only a pressed control is tracked. onPointerExit goes out once, as over_ turns false here and
// does not turn true again before the next press.
void EventSystem::move(glm::vec2 pixel) {
    if (GameObject* control = uiPress_.get()) {
        GameObject* now = controlAt(pixel);
        hovered_ = now;
        if (over_ && now != control) {
            over_ = false;
            PointerEvent e = makeEvent(pixel);
            sendToComponents(control, [&](Component& c) { c.onPointerExit(e); });
        }
    }
    lastPosition_ = pixel;
}

// The control under the pointer is found before any handler runs, so a change made by onPointerUp
// cannot alter what was released on. Dragging off a control and back still clicks, since only the
// release point is compared; over_ just keeps a release elsewhere from repeating an exit that move
// already sent.
void EventSystem::release(glm::vec2 pixel) {
    if (GameObject* control = uiPress_.get()) {
        GameObject* now = controlAt(pixel);
        hovered_ = now;
        PointerEvent e = makeEvent(pixel);
        // onPointerUp may destroy the control; the click or exit is then dropped.
        Ref<GameObject> pressed(control);
        sendToComponents(control, [&](Component& c) { c.onPointerUp(e); });
        if (GameObject* p = pressed.get()) {
            if (now == p)
                sendToComponents(p, [&](Component& c) { c.onPointerClick(e); });
            else if (over_)
                sendToComponents(p, [&](Component& c) { c.onPointerExit(e); });
        }
    }
    if (GameObject* object = worldPress_.get()) sendToComponents(object, [](Component& c) { c.onMouseUp(); });
    uiPress_.reset();
    worldPress_.reset();
    over_ = false;
    lastPosition_ = pixel;
}

void EventSystem::held(glm::vec2 pixel) {
    if (GameObject* control = uiPress_.get()) {
        PointerEvent e = makeEvent(pixel);
        sendToComponents(control, [&](Component& c) {
            if (auto* h = dynamic_cast<PointerHandler*>(&c)) h->onPointerHeld(e);
        });
    }
    if (GameObject* object = worldPress_.get())
        sendToComponents(object, [](Component& c) { c.onMouseDrag(); });
    lastPosition_ = pixel;
}

void EventSystem::scroll(glm::vec2 pixel, float notches) {
    GameObject* handler = nullptr;
    // The climb starts at the topmost raycast target only, so a graphic with no ScrollHandler on
    // it or above it blocks the wheel from whatever lies beneath.
    for (GameObject* o = hitTest(pixel); o && !handler; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<ScrollHandler*>(c.get()) && c->isActiveAndEnabled()) {
                handler = o;
                break;
            }
    if (!handler) return;
    PointerEvent e = makeEvent(pixel);
    e.scrollDelta = notches;
    sendToComponents(handler, [&](Component& c) {
        if (auto* h = dynamic_cast<ScrollHandler*>(&c)) h->onScroll(e);
    });
}

bool EventSystem::click(GameObject& target) {
    if (!target.activeInHierarchy()) return false;
    // A control named directly is that control even when its Button is switched off; a plain
    // graphic (a button's label) clicks the control it belongs to.
    bool isControl = false;
    for (const auto& c : target.components())
        isControl = isControl || dynamic_cast<PointerHandler*>(c.get()) != nullptr;
    GameObject& control = isControl ? target : *handlerFrom(target);
    // One interactable Selectable is enough. A control without Selectables is not held back here.
    auto selectables = control.getComponents<Selectable>();
    if (!selectables.empty()) {
        bool any = false;
        for (Selectable* s : selectables)
            any = any || s->isInteractable();
        if (!any) return false;
    }
    glm::vec2 at(0.0f);
    if (auto* rt = control.getComponent<RectTransform>()) at = rt->screenRect().center();

    PointerEvent e;
    e.position = e.pressPosition = at;
    e.pointerPress = Ref<GameObject>(&control);
    e.hovered = e.pointerPress;
    // Looked up anew for each send, because onPointerDown or onPointerUp may destroy the control;
    // sendToComponents ignores null.
    Ref<GameObject> ref(&control);
    sendToComponents(ref.get(), [&](Component& c) { c.onPointerDown(e); });
    sendToComponents(ref.get(), [&](Component& c) { c.onPointerUp(e); });
    sendToComponents(ref.get(), [&](Component& c) { c.onPointerClick(e); });
    return true;
}

} // namespace engine
