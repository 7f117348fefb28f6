#include "engine/effects/float_curve.h"

#include "engine/effects/keyed_values.h"

namespace engine {

void FloatCurve::setKeys(std::vector<CurveKey> keys) {
    orderKeys(keys);
    keys_ = std::move(keys);
}

float FloatCurve::evaluate(float t) const {
    return sampleKeys(keys_, std::clamp(t, 0.0f, 1.0f), 1.0f, [](const CurveKey& k) { return k.value; });
}

} // namespace engine
