// A value picked by dragging along a track (music volume). The value always lies within
// [minValue, maxValue] and is a whole number when wholeNumbers is set. setValue fires
// onValueChanged only when the value really changes, passing the new value as a float argument to
// every binding (in place of the binding's own argument); setValueWithoutNotify changes it quietly
// (restoring a saved setting). Changing the range re-clamps the value like setValue.
//
// The slider moves its own visuals: fillRect's anchors cover the track up to the value and
// handleRect is anchored at the value, so the renderer needs nothing special. Pressing and dragging
// maps the pointer onto the track: the handle's parent rect, else the fill's parent rect, else the
// slider's own.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
    ENGINE_COMPONENT(Slider)
public:
    UiEvent onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    void fields(FieldVisitor& v) override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);

    // A key's step along the slider, towards its far end (right or up as it lies on screen) for
    // positive steps: one whole number, else a tenth of the range. Fires onValueChanged as setValue.
    void step(int steps);
    bool isHorizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }

    void onEnable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerHeld(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(glm::vec2 pixel);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    bool dragging_ = false; // a drag keeps following the pointer after it leaves the slider
};

} // namespace engine
