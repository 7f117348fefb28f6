/*
 * Turns anchors, pivot and size into rectangles by walking up the parents on each call, so nothing
 * is cached here. Each step lays an object out in its parent's unscaled rect and gathers scale and
 * offset separately. rect() applies them to get canvas units, and screenRect() multiplies those
 * into pixels.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Maps a UI object's own layout space to canvas space: p * scale + offset.
struct Frame {
    Rect rect; // the object's layout rect, in its own space
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return p * scale + offset; }
};

Rect defaultCanvasRect(const Engine& engine) {
    glm::vec2 screen(engine.screenSize());
    float s = Canvas::defaultScaleFactor(engine);
    return {0, 0, screen.x / s, screen.y / s};
}

Frame frameOf(const GameObject& object);

// The frame the children of `object` (none: a root) are laid out in.
Frame frameForChildrenOf(const Engine& engine, const GameObject* object) {
    // Objects with neither component are passed over, their scale included; a canvas ends the walk
    // with scale 1 and offset 0.
    for (const GameObject* o = object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) return {c->rect()};
        if (o->getComponent<RectTransform>()) return frameOf(*o);
    }
    return {defaultCanvasRect(engine)};
}

Frame frameOf(const GameObject& object) {
    if (auto* c = object.getComponent<Canvas>()) return {c->rect()};
    const RectTransform* rt = object.getComponent<RectTransform>();
    Frame parent = frameForChildrenOf(object.engine(), object.parent());
    if (!rt) return parent;

    const Rect& p = parent.rect;
    glm::vec2 aMin = p.position() + rt->anchorMin * p.size();
    glm::vec2 aMax = p.position() + rt->anchorMax * p.size();
    glm::vec2 size = aMax - aMin + rt->sizeDelta;
    // Parent width 200, anchors 0 to 1, sizeDelta -20, pivot 0.5: size 180, pivot point 100, left
    // edge 10.
    glm::vec2 pivotPoint = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    glm::vec2 min = pivotPoint - size * rt->pivot;

    glm::vec2 s(object.transform().localScale());
    Frame f;
    f.rect = {min.x, min.y, size.x, size.y};
    f.scale = parent.scale * s;
    // Keeps the pivot fixed under scaling: pivot 100 at scale 0.5 gives offset 50, and 100 * 0.5 +
    // 50 is 100 again.
    f.offset = parent.scale * pivotPoint * (glm::vec2(1.0f) - s) + parent.offset;
    return f;
}

} // namespace

void RectTransform::fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

// The pivot stays as it is: it cancels out of the layout here but still centres any scaling.
void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Rect RectTransform::rect() const {
    Frame f = frameOf(gameObject());
    glm::vec2 a = f.apply(f.rect.min()), b = f.apply(f.rect.max());
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
}

Rect RectTransform::screenRect() const {
    Rect r = rect();
    float s = scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

float RectTransform::scaleFactor() const {
    if (Canvas* c = canvas()) return c->scaleFactor();
    return Canvas::defaultScaleFactor(engine());
}

} // namespace engine
