#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("minimumSize", minimumSize);
    // Shown in the dump: the scale it draws at on this screen and at this UI scale.
    float shown = scaleFactor();
    v("scaleFactor", shown);
}

float Canvas::scaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Interpolating the logarithms keeps 2× wider and 2× taller symmetric around the reference.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    float m = glm::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen(engine().screenSize());
    const float fitted = scaleFor(screen, referenceResolution, matchWidthOrHeight);
    float ui = UiScale::of(engine());
    // Enlarging stops where the canvas would become smaller than its minimum; it never shrinks for it.
    for (int axis = 0; axis < 2; ++axis)
        if (minimumSize[axis] > 0)
            ui = std::min(ui, std::max(1.0f, screen[axis] / (fitted * minimumSize[axis])));
    return fitted * ui;
}

float Canvas::defaultScaleFactor(const Engine& engine) {
    return scaleFor(glm::vec2(engine.screenSize()), {1280.0f, 720.0f}, 0.5f) * UiScale::of(engine);
}

Rect Canvas::rect() const {
    glm::vec2 screen(engine().screenSize());
    float s = scaleFactor();
    return {0, 0, screen.x / s, screen.y / s};
}

Rect Canvas::screenRect() const {
    glm::vec2 screen(engine().screenSize());
    return {0, 0, screen.x, screen.y};
}

} // namespace engine
