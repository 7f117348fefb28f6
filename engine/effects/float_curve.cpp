/*
 * setKeys puts a freshly ordered list in place instead of editing the old one, so curves copied
 * earlier keep their keys; a null list reads as empty.
 */
#include "engine/effects/float_curve.h"

#include "engine/effects/keyed_values.h"

namespace engine {

void FloatCurve::setKeys(std::vector<CurveKey> keys) {
    orderKeys(keys);
    keys_ = std::make_shared<const std::vector<CurveKey>>(std::move(keys));
}

const std::vector<CurveKey>& FloatCurve::keys() const {
    static const std::vector<CurveKey> none;
    return keys_ ? *keys_ : none;
}

float FloatCurve::evaluate(float t) const {
    return sampleKeys(keys(), std::clamp(t, 0.0f, 1.0f), 1.0f, [](const CurveKey& k) { return k.value; });
}

} // namespace engine
