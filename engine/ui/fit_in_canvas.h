// FitInCanvas: keeps a window or a panel whole on the screen. When its rect, at its own scale 1,
// would reach past its canvas's edges less `margin`, it scales itself (and everything below it) down
// about its pivot until it fits; it never grows past 1. A large UI scale on a small or wide screen
// shrinks the canvas in reference units, and a window laid out for the reference resolution would
// otherwise run off it.
//
// It fits when it is enabled and again in every lateUpdate, so a change of the screen or the UI scale
// shows in the same frame's drawing.
#pragma once

#include "engine/core/component.h"

namespace engine {

class FitInCanvas final : public Component {
    ENGINE_COMPONENT(FitInCanvas)
public:
    // Reference units kept free between the rect and the canvas's edges: left, top, right, bottom.
    glm::vec4 margin{0.0f};

    void fields(FieldVisitor& v) override;

    void onEnable() override { fit(); }
    void lateUpdate() override { fit(); }
    void fit();
};

} // namespace engine
