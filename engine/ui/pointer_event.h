// What a UI control learns about the pointer when the event system calls its onPointerDown / Up /
// Exit / Click (and a PointerHandler's onPointerHeld, a ScrollHandler's onScroll). Positions are screen
// pixels, top left origin.
#pragma once

#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
    glm::vec2 position{0.0f};      // now
    glm::vec2 pressPosition{0.0f}; // where the press began
    glm::vec2 delta{0.0f};         // movement since the last frame
    int button = 0;
    float scrollDelta = 0.0f;     // wheel notches of a scroll event, positive away from the player
    Ref<GameObject> pointerPress; // the control that took the press
    Ref<GameObject> hovered;      // the control under the pointer now (none: no UI control)
};

} // namespace engine
