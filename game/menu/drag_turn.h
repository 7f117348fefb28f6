// DragTurn: lets the player turn the menu's dummy round to look at it from every side. A pointer drag
// that starts on the screen beside the UI (on the dummy or the room behind it) turns this object about
// its own up axis, in proportion to how far the pointer moves sideways: right turns its front to the
// right, and one drag across the whole screen turns it once round. A drag that starts on a UI control
// belongs to that control and turns nothing, even when it leaves it.
#pragma once

#include "engine/core/component.h"

namespace game {

class DragTurn final : public engine::Component {
    ENGINE_COMPONENT(DragTurn)
public:
    // Per screen width, so that a gesture turns the dummy as far on every screen size.
    float degreesPerScreenWidth = 360;

    void fields(engine::FieldVisitor& v) override;

    void update() override;
    void onDisable() override { _dragging = false; }

private:
    bool _dragging = false;
    float _lastX = 0; // where the pointer was when the turn last followed it, in screen pixels
};

} // namespace game
