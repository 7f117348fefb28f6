// Values keyed over a normalised time [0, 1], as particle curves and gradients hold them: key times are
// clamped and sorted on the way in, and a value is read by blending linearly between the keys around t,
// held flat beyond the first and last.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace engine {

// Keys with the same time keep their order: two of them make a hard step.
template <class Key> void orderKeys(std::vector<Key>& keys) {
    for (Key& k : keys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value at t of ordered keys, `none` when there are none; `get` reads a key's value.
template <class Key, class Value, class Get>
Value sampleKeys(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        if (span <= 0.0f) return get(b);
        return glm::mix(get(a), get(b), (t - a.time) / span);
    }
    return get(keys.back());
}

} // namespace engine
