// A box with a check mark that a click turns on or off (a setting such as reduced motion). A click,
// by the pointer or by code through the event system, flips isOn; setIsOn fires onValueChanged only
// when the state really changes, passing the new state as a bool argument to every binding (in place
// of the binding's own argument); setIsOnWithoutNotify changes it quietly (showing a stored setting).
//
// The toggle shows its state itself: `checkmark` is enabled while it is on and disabled while it is
// off, so the renderer needs nothing special. Like the state colour it is refreshed every frame, so a
// check mark set after the toggle woke still shows the state.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle final : public Selectable {
    ENGINE_COMPONENT(Toggle)
public:
    UiEvent onValueChanged;
    Ref<Graphic> checkmark;

    void fields(FieldVisitor& v) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    void onEnable() override;
    void lateUpdate() override;
    void onPointerClick(const PointerEvent&) override;

private:
    void set(bool on, bool notify);
    void updateVisuals();

    bool isOn_ = false;
};

} // namespace engine
