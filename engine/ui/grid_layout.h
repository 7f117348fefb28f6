// Lays out the active children of its object in a grid of equal cells, row by row from the top left
// of its rect, as a designer's grid layout group does: a child switched on or off moves the others up
// or along. Each child is placed by its top-left corner (anchor and pivot at the parent's top left);
// its own size and scale are its own, so `cellSize` is the size a child shows at its scale. Children
// that are destroyed, or have no RectTransform, are skipped.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GridLayout final : public Component {
    ENGINE_COMPONENT(GridLayout)
public:
    glm::vec2 cellSize{100.0f, 100.0f}; // reference units
    glm::vec2 spacing{0.0f};
    int columns = 1;         // at least 1
    glm::vec2 padding{0.0f}; // from the rect's top-left corner to the first cell

    void fields(FieldVisitor& v) override;

    void onEnable() override { layOut(); }
    void lateUpdate() override { layOut(); }
    void layOut();
};

} // namespace engine
