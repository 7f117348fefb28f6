#include "engine/effects/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Linear blend between the keys around t; `get` reads a key's value.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        if (span <= 0.0f) return get(b);
        return glm::mix(get(a), get(b), (t - a.time) / span);
    }
    return get(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    for (auto& k : colorKeys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    for (auto& k : alphaKeys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 rgb = sample(colorKeys_, t, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    float a = sample(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

} // namespace engine
