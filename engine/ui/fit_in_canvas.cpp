#include "engine/ui/fit_in_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {
namespace {

// The largest k in (0, 1] for which [pivot - k·before, pivot + k·after] stays inside [low, high].
float room(float pivot, float before, float after, float low, float high) {
    float k = 1.0f;
    if (before > 0) k = std::min(k, (pivot - low) / before);
    if (after > 0) k = std::min(k, (high - pivot) / after);
    return k;
}

} // namespace

void FitInCanvas::fields(FieldVisitor& v) {
    v("margin", margin);
}

void FitInCanvas::fit() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    Transform& t = transform();
    const glm::vec3 was = t.localScale();
    t.setLocalScale({1.0f, 1.0f, was.z});
    const Rect own = rt->rect();
    const Rect canvas = rt->canvas() ? rt->canvas()->rect() : Rect(0, 0, own.width, own.height);
    const glm::vec2 pivot = own.min() + own.size() * rt->pivot;
    const glm::vec2 before = own.size() * rt->pivot, after = own.size() - before;
    const glm::vec2 low = canvas.min() + glm::vec2(margin.x, margin.y);
    const glm::vec2 high = canvas.max() - glm::vec2(margin.z, margin.w);
    const float k = std::min(room(pivot.x, before.x, after.x, low.x, high.x),
                             room(pivot.y, before.y, after.y, low.y, high.y));
    // A pivot outside the room left cannot be helped by shrinking: keep a readable size.
    const float scale = std::clamp(k, 0.25f, 1.0f);
    t.setLocalScale({scale, scale, was.z});
}

} // namespace engine
