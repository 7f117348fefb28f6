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

bool underDisabledCanvas(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && !c->enabled()) return true;
    return false;
}

} // namespace

std::vector<CanvasGraphics> canvasesInDrawOrder(const Engine& engine) {
    std::vector<CanvasGraphics> canvases;
    engine.forEachObject(
        [&](GameObject& o) {
            if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && !underDisabledCanvas(o))
                canvases.push_back({c, {}});
        },
        false);
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasGraphics& a, const CanvasGraphics& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (auto& entry : canvases)
        collect(entry.canvas->gameObject(), true, entry.graphics);
    return canvases;
}

std::vector<Graphic*> graphicsInDrawOrder(const Engine& engine) {
    std::vector<Graphic*> out;
    for (auto& entry : canvasesInDrawOrder(engine))
        out.insert(out.end(), entry.graphics.begin(), entry.graphics.end());
    return out;
}

} // namespace engine
