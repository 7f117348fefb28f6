/*
 * Bounds and looks up the interface scale: 3 becomes 2, 0.1 becomes 0.5, and infinity or NaN
 * becomes 1.
 */
#include "engine/ui/ui_scale.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiScale::setValue(float scale) {
    value_ = std::isfinite(scale) ? std::clamp(scale, kSmallest, kLargest) : 1.0f;
}

float UiScale::of(const Engine& engine) {
    const UiScale* s = engine.service<UiScale>();
    return s ? s->value() : 1.0f;
}

} // namespace engine
