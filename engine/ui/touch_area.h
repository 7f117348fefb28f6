// A screen area that turns presses into game actions (attacking the dummy by holding anywhere).
// Meant to be stretched over the whole canvas, behind the rest of the UI, so a button in front still
// takes its own presses. It draws nothing (transparent by default) but is hit like any graphic.
// onPress fires on the press, onHeld on every later frame while the pointer stays down, onRelease
// when it comes up (wherever that is). With `passToWorld` the press also reaches the 3D world under
// it, as a press beside the UI would (onMouseDown on the collider's object): the area takes the
// gesture, and what it lands on still learns of it.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class TouchArea final : public Graphic, public PointerHandler {
    ENGINE_COMPONENT(TouchArea)
public:
    TouchArea() { color = glm::vec4(0.0f); }

    UiEvent onPress;
    UiEvent onHeld;
    UiEvent onRelease;
    bool passToWorld = false;

    void fields(FieldVisitor& v) override;

    bool isHeld() const { return held_; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerHeld(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onDisable() override { held_ = false; }

private:
    bool held_ = false;
};

} // namespace engine
