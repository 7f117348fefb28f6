// A push button: a click (press and release over it) calls its onClick bindings in order, by name,
// through each target's method table. `onClick.invoke()` fires it from code without a pointer.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Selectable {
    ENGINE_COMPONENT(Button)
public:
    UiEvent onClick;

    void fields(FieldVisitor& v) override;
    void onPointerClick(const PointerEvent&) override;
};

} // namespace engine
