// A float curve over [0, 1]: keys blended linearly, held flat beyond the ends. Particles use it as
// their size multiplier over lifetime; with no keys it is 1, so an unset curve changes nothing.
#pragma once

#include <memory>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
};

class FloatCurve {
public:
    FloatCurve() = default;
    explicit FloatCurve(std::vector<CurveKey> keys) { setKeys(std::move(keys)); }
    static FloatCurve linear(float from, float to) { return FloatCurve({{0.0f, from}, {1.0f, to}}); }

    // Key times are clamped to [0, 1] and the keys sorted by time.
    void setKeys(std::vector<CurveKey> keys);
    const std::vector<CurveKey>& keys() const;

    float evaluate(float t) const; // t clamped to [0, 1]

private:
    std::shared_ptr<const std::vector<CurveKey>> keys_; // shared by copies: keys never change once set
};

} // namespace engine
