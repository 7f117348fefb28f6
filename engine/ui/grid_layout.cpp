/*
 * Places the active children that have a RectTransform in a grid, row by row, each time layOut is
 * called.
 */
#include "engine/ui/grid_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

void GridLayout::fields(FieldVisitor& v) {
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("columns", columns);
    v("padding", padding);
}

void GridLayout::layOut() {
    const int across = std::max(columns, 1);
    int placed = 0;
    for (const auto& child : gameObject().children()) {
        GameObject* o = child.get();
        if (!o || o->isDestroyPending() || !o->activeSelf()) continue;
        auto* rt = o->getComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        // Skipped children leave no hole, since placed counts only those laid out. With 3 columns,
        // placed = 4 gives cell (1, 1): second column, second row.
        const glm::vec2 cell(float(placed % across), float(placed / across));
        rt->anchoredPosition = padding + cell * (cellSize + spacing);
        ++placed;
    }
}

} // namespace engine
