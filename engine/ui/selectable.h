// The common part of the controls a player presses (Button, Slider): whether it responds at all, and
// the state colour (normal, pressed, disabled) it lays over its target graphic — the graphic on its
// own object when none is set. A control that is not interactable still takes the press (nothing
// behind it reacts) but does nothing with it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    void fields(FieldVisitor& v) override;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    // The graphic that shows the state.
    Graphic* stateGraphic() const;
    // Writes the state colour now (it is also refreshed every frame, so `interactable = false` shows).
    void applyTint();

    void onEnable() override { applyTint(); }
    void onDisable() override;
    void lateUpdate() override { applyTint(); }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onPointerExit(const PointerEvent&) override;

private:
    bool pressed_ = false;
};

} // namespace engine
