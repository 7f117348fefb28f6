#include "engine/effects/float_curve.h"

#include <algorithm>

namespace engine {

void FloatCurve::setKeys(std::vector<CurveKey> keys) {
    for (auto& k : keys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float FloatCurve::evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) return keys_.front().value;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const CurveKey& b = keys_[i];
        if (t > b.time) continue;
        const CurveKey& a = keys_[i - 1];
        float span = b.time - a.time;
        return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
    return keys_.back().value;
}

} // namespace engine
