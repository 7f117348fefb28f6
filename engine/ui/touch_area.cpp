/*
 * Turns a press into onPress, onHeld and onRelease events. held_ gates the last two, so once
 * onDisable clears it, a gesture in progress fires neither.
 */
#include "engine/ui/touch_area.h"

namespace engine {

void TouchArea::fields(FieldVisitor& v) {
    Graphic::fields(v);
    onPress.visit(v, "onPress");
    onHeld.visit(v, "onHeld");
    onRelease.visit(v, "onRelease");
    v("passToWorld", passToWorld);
}

void TouchArea::onPointerDown(const PointerEvent&) {
    held_ = true;
    onPress.invoke();
}

void TouchArea::onPointerHeld(const PointerEvent&) {
    if (held_) onHeld.invoke();
}

void TouchArea::onPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    onRelease.invoke();
}

} // namespace engine
