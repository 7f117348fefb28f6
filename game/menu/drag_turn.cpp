#include "game/menu/drag_turn.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace game {

using namespace engine;

void DragTurn::fields(FieldVisitor& v) {
    v("degreesPerScreenWidth", degreesPerScreenWidth);
    v("_dragging", _dragging);
}

void DragTurn::update() {
    const Input* input = engine().service<Input>();
    if (!input) return;
    if (input->getMouseButtonDown(0)) {
        // The event system has routed this frame's press already: it knows whether a control took it.
        const EventSystem* events = engine().service<EventSystem>();
        _dragging = !(events && events->pressedControl());
        _lastX = input->pressPosition().x;
    }
    if (!_dragging) return;

    // Measured from the press itself, not from where the pointer was before it: a finger that comes
    // down somewhere else has not dragged there.
    const bool held = input->getMouseButton(0);
    const float x = held ? input->mousePosition().x : input->releasePosition().x;
    const float degrees = (x - _lastX) * degreesPerScreenWidth / float(engine().screenSize().x);
    _lastX = x;
    if (degrees != 0.0f) transform().rotateAround({0, 1, 0}, degrees, Space::Self);
    if (!held) _dragging = false;
}

} // namespace game
