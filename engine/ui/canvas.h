// The root of a UI tree. Its children are laid out in reference units of a 1280×720 design, scaled to
// the screen like a "scale with screen size" canvas that matches width and height half and half:
// scale = sqrt((w/1280)·(h/720)). The canvas always covers the whole screen, so its size in reference
// units is the screen size divided by the scale: at 16:9 it is exactly the reference, elsewhere it
// grows along one axis and anchored children follow the screen's edges (centre-anchored ones stay
// centred). The engine's UiScale multiplies the scale of every canvas (ui_scale.h); a UI scale above
// 1 enlarges a canvas only as far as it keeps its `minimumSize` in reference units, so that a layout
// which needs that much room never loses it on a screen of an odd shape. Canvases draw (and take the
// pointer) in increasing sortingOrder, then hierarchy order.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Engine;

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f; // 0 matches width, 1 height; 0.5 the geometric mean
    glm::vec2 minimumSize{0.0f};     // reference units kept at a UI scale above 1; 0: no limit

    void fields(FieldVisitor& v) override;

    // Pixels per reference unit on the current screen, at the engine's UI scale.
    float scaleFactor() const;
    // The canvas in reference units (origin top left) and in pixels.
    Rect rect() const;
    Rect screenRect() const;

    // The scale that fits the reference to the screen, before the UI scale.
    static float scaleFor(glm::vec2 screen, glm::vec2 reference, float match);
    // The scale of UI objects under no canvas: the default reference at the engine's UI scale.
    static float defaultScaleFactor(const Engine& engine);
};

} // namespace engine
