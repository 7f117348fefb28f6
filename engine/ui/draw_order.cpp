/*
 * Finds the canvases that are enabled and not nested under a disabled one, sorts them by
 * sortingOrder, then walks the tree of each to list its graphics back to front. The overload that
 * fills a caller's list does the work, and the flattened list is joined from its result. The
 * by-value forms run the same code on fresh vectors.
 */
#include "engine/ui/draw_order.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {
namespace {

void collect(const GameObject& object, bool isRoot, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    if (!isRoot && object.getComponent<Canvas>()) return; // drawn as its own tree
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (const auto& child : object.children())
        collect(*child, false, out);
}

// Looks at strict ancestors only, since the caller has already tested the object's own canvas. One
// disabled canvas anywhere above is enough, even with enabled ones in between.
bool underDisabledCanvas(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && !c->enabled()) return true;
    return false;
}

} // namespace

void canvasesInDrawOrder(const Engine& engine, std::vector<CanvasGraphics>& out) {
    // Entries are reused in place, so that each keeps the capacity of its list of graphics.
    size_t count = 0;
    engine.forEachObject(
        [&](GameObject& o) {
            if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && !underDisabledCanvas(o)) {
                if (count == out.size()) out.emplace_back();
                out[count++].canvas = c;
            }
        },
        false);
    // Drops entries left from an earlier call: with 5 entries kept and 3 canvases found, the last
    // 2 go.
    out.resize(count);
    // Stable by sortingOrder; an insertion sort, since std::stable_sort takes a buffer from the heap
    // and there are only a few canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j].canvas->sortingOrder < out[j - 1].canvas->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
    for (auto& entry : out) {
        // A reused slot still carries the graphics of whichever canvas held it before, so the list
        // is emptied before collecting.
        entry.graphics.clear();
        collect(entry.canvas->gameObject(), true, entry.graphics);
    }
}

void graphicsInDrawOrder(const Engine& engine, std::vector<CanvasGraphics>& scratch,
                         std::vector<Graphic*>& out) {
    canvasesInDrawOrder(engine, scratch);
    out.clear();
    for (const auto& entry : scratch)
        out.insert(out.end(), entry.graphics.begin(), entry.graphics.end());
}

std::vector<CanvasGraphics> canvasesInDrawOrder(const Engine& engine) {
    std::vector<CanvasGraphics> canvases;
    canvasesInDrawOrder(engine, canvases);
    return canvases;
}

std::vector<Graphic*> graphicsInDrawOrder(const Engine& engine) {
    std::vector<CanvasGraphics> scratch;
    std::vector<Graphic*> out;
    graphicsInDrawOrder(engine, scratch, out);
    return out;
}

} // namespace engine
