// The layout of a UI object inside its parent's rectangle (or the canvas, for a top-level object), in
// reference units with the origin at the top left and y down:
//   anchorMin / anchorMax: corners of the anchor box as fractions of the parent rect (0,0 top left);
//   pivot: the point of this rect (fractions of its size) that anchoredPosition places;
//   anchoredPosition: the pivot's offset from the anchor box's own pivot point;
//   sizeDelta: how much bigger than the anchor box the rect is (its size, when the anchors meet).
// The object's Transform localScale (x, y) scales the rect, and everything below it, about the pivot;
// rotation is ignored. An object between two UI objects without a RectTransform passes the parent
// rect through unchanged.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void fields(FieldVisitor& v) override;

    // Fills the parent rect exactly (anchors at its corners, no offset).
    void stretchToParent();
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The rect in canvas reference units and in screen pixels.
    Rect rect() const;
    Rect screenRect() const;
    bool contains(glm::vec2 pixel) const { return screenRect().contains(pixel); }

    // The canvas in charge of this object: the nearest one at or above it (none when it has none).
    Canvas* canvas() const;
    // Pixels per reference unit for this object (the default canvas scale when it has no canvas).
    float scaleFactor() const;
};

} // namespace engine
