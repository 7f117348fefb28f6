// UiScale: the size the player wants the whole interface at, as a multiplier on every canvas's
// screen scale (1 leaves the canvases as they fit the screen). A canvas at scale 1.25 draws its
// children a quarter larger and, covering the same screen, is a fifth smaller in reference units, so
// anchored children move in from the edges with it. A change shows on the next layout, drawing or
// hit test: no canvas keeps a scale of its own. World-space texts and immediate-mode GUI rects, in
// pixels, are not canvases and keep their size.
//
// One per engine, added with the other services before the first frame; without one every canvas
// is at scale 1.
#pragma once

#include "engine/core/service.h"

namespace engine {

class Engine;

class UiScale final : public Service {
public:
    // The multipliers a setting can ask for: beyond them text is a smear or a button fills the screen.
    static constexpr float kSmallest = 0.5f;
    static constexpr float kLargest = 2.0f;

    float value() const { return value_; }
    // Clamped to [kSmallest, kLargest]; a value that is not a number leaves the scale at 1.
    void setValue(float scale);

    // The engine's scale, 1 when it has no UiScale.
    static float of(const Engine& engine);

private:
    float value_ = 1.0f;
};

} // namespace engine
