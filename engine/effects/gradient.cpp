#include "engine/effects/gradient.h"

#include "engine/effects/keyed_values.h"

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    orderKeys(colorKeys);
    orderKeys(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 rgb =
        sampleKeys(colorKeys_, t, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    float a = sampleKeys(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

} // namespace engine
