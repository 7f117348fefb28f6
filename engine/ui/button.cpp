/*
 * Visits the click bindings after the base fields; clicks fire them only while interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::fields(FieldVisitor& v) {
    Selectable::fields(v);
    onClick.visit(v, "onClick");
}

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}

} // namespace engine
