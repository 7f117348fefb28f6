// Presses a button when a key goes down: Escape does what the screen's back or menu button does.
//
// One press of a key does one thing: the event system (event_system.h) gives it to the topmost of
// the active shortcuts for that key, in the order the player sees the UI (canvases by sortingOrder,
// inside a canvas later objects over earlier ones, a child over its parent); shortcuts outside every
// canvas lie under all of them. So a window opened over another closes first, one per press. The
// topmost shortcut takes the key even while its button cannot be pressed (hidden or locked), as a
// locked control takes the pointer: nothing under it acts, and a card whose close button has not
// appeared yet keeps the key from the screen behind it.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {

class Button;

class KeyShortcut final : public Component {
    ENGINE_COMPONENT(KeyShortcut)
public:
    std::string key = "escape";
    Ref<Button> target;

    void fields(FieldVisitor& v) override;

    // What the key does: the button's click, when a click could press it now.
    void press();
};

} // namespace engine
