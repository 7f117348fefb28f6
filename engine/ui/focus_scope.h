// Marks a panel for the keyboard focus (keyboard_focus.h).
//
// `modal`: while the panel is open, the arrow keys reach only the controls inside it, whatever else
// the pointer could still press beside it (a rating window over the menu, a message over the shop);
// the topmost open modal panel, in the order the player sees the UI, holds the focus.
// `firstSelected`: where the focus starts when the panel is the topmost one with a control the
// player can reach — that control, or the first one inside it in reading order. Without it, the
// panel's own first control.
// `horizontalArrows` off: the left and right arrows belong to the game while the panel is open (the
// showcase's turntable), and up and down step through the reachable controls in reading order.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

class FocusScope final : public Component {
    ENGINE_COMPONENT(FocusScope)
public:
    bool modal = false;
    Ref<GameObject> firstSelected;
    bool horizontalArrows = true;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
