/*
 * Holds an on/off state that clicks flip and mirrors it in the checkmark's enabled flag. set
 * stores the state and updates the mark before notifying, so a binding that sets the same state
 * again returns without firing.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::fields(FieldVisitor& v) {
    Selectable::fields(v);
    v("isOn", isOn_);
    v("checkmark", checkmark);
    onValueChanged.visit(v, "onValueChanged");
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    updateVisuals();
    if (notify) onValueChanged.invoke(Variant(isOn_));
}

void Toggle::updateVisuals() {
    if (Graphic* mark = checkmark.get()) mark->setEnabled(isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    updateVisuals();
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

} // namespace engine
