/*
 * Picks one of three state colours from interactable and pressed_ and writes it to the state
 * graphic's tint; pointer events change pressed_ and repaint at once. Disabled wins over pressed,
 * so switching interactable off mid-press shows disabledColor.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"

namespace engine {

void Selectable::fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

Graphic* Selectable::stateGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::applyTint() {
    if (Graphic* g = stateGraphic())
        g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// Clears the press so that applyTint in onEnable does not bring the control back in pressedColor.
void Selectable::onDisable() {
    pressed_ = false;
    if (Graphic* g = stateGraphic()) g->tint = glm::vec4(1.0f);
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    applyTint();
}

void Selectable::onPointerExit(const PointerEvent&) {
    pressed_ = false;
    applyTint();
}

} // namespace engine
