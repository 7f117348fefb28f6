/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. Presses and
 * drags become a fraction of the track, step adds to the value, and both end in set, which clamps,
 * stores, moves the visuals and then notifies.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::fields(FieldVisitor& v) {
    Selectable::fields(v);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    onValueChanged.visit(v, "onValueChanged");
}

// Sorting the bounds keeps std::clamp valid when minValue_ is above maxValue_; its behaviour is
// undefined for lo > hi.
float Slider::clampValue(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

// NaN is dropped because it would pass through the clamp and never compare equal to value_. The
// new value is stored before the bindings run, so one that sets the same value again stops at the
// equality test.
void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    float next = clampValue(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(Variant(value_));
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    if (std::isnan(n)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
    // set returns early when the value survives, yet its fraction can move: value 0.5 with the
    // maximum raised from 1 to 2 goes from 0.5 to 0.25 of the track.
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
    updateVisuals();
}

void Slider::step(int steps) {
    const float unit = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) / 10.0f;
    // The value grows towards the far end of the track, which lies left or down for the reversed
    // directions.
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    setValue(value_ + unit * float(reversed ? -steps : steps));
}

void Slider::onEnable() {
    Selectable::onEnable();
    updateVisuals();
}

// At a fraction of 0.25, LeftToRight fills anchors 0 to 0.25, while BottomToTop fills 0.75 to 1
// with the handle at 0.75. Anchors on the other axis are left alone.
void Slider::updateVisuals() {
    float n = normalizedValue();
    bool horizontal = isHorizontal();
    // y grows downwards, so "bottom to top" starts at anchor 1.
    bool fromFar = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
    int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = fromFar ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = fromFar ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = fromFar ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::followPointer(glm::vec2 pixel) {
    const RectTransform* track = nullptr;
    for (const RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->gameObject().parent())
            if ((track = part->gameObject().parent()->getComponent<RectTransform>())) break;
    if (!track) track = getComponent<RectTransform>();
    if (!track) return;
    Rect r = track->screenRect();
    float n = 0.0f;
    // On a track 200 pixels wide starting at x 100, pixel 150 gives 0.25 left to right and 0.75
    // right to left. A track without size gives 0 instead of dividing by zero.
    switch (direction) {
    case SliderDirection::LeftToRight:
        n = r.width > 0 ? (pixel.x - r.x) / r.width : 0.0f;
        break;
    case SliderDirection::RightToLeft:
        n = r.width > 0 ? (r.x + r.width - pixel.x) / r.width : 0.0f;
        break;
    case SliderDirection::BottomToTop:
        n = r.height > 0 ? (r.y + r.height - pixel.y) / r.height : 0.0f;
        break;
    case SliderDirection::TopToBottom:
        n = r.height > 0 ? (pixel.y - r.y) / r.height : 0.0f;
        break;
    }
    setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    dragging_ = isInteractable();
    if (dragging_) followPointer(e.position);
}

// Interactability is checked again on each held event, so switching it off stops a running drag.
void Slider::onPointerHeld(const PointerEvent& e) {
    if (dragging_ && isInteractable()) followPointer(e.position);
}

void Slider::onPointerUp(const PointerEvent& e) {
    Selectable::onPointerUp(e);
    dragging_ = false;
}

} // namespace engine
