/*
 * Keeps colour and alpha as two separately keyed tracks that meet only in evaluate, so their key
 * counts and times need not match. setKeys replaces both lists with new ones, leaving gradients
 * copied earlier on their old keys.
 */
#include "engine/effects/gradient.h"

#include "engine/effects/keyed_values.h"

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

// Halfway from opaque red (1, 0, 0, 1) to clear blue (0, 0, 1, 0) evaluates to (0.5, 0, 0.5, 0.5).
Gradient Gradient::between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    orderKeys(colorKeys);
    orderKeys(alphaKeys);
    colorKeys_ = std::make_shared<const std::vector<GradientColorKey>>(std::move(colorKeys));
    alphaKeys_ = std::make_shared<const std::vector<GradientAlphaKey>>(std::move(alphaKeys));
}

const std::vector<GradientColorKey>& Gradient::colorKeys() const {
    // Stands in for a null list, so the returned reference stays valid.
    static const std::vector<GradientColorKey> none;
    return colorKeys_ ? *colorKeys_ : none;
}

const std::vector<GradientAlphaKey>& Gradient::alphaKeys() const {
    static const std::vector<GradientAlphaKey> none;
    return alphaKeys_ ? *alphaKeys_ : none;
}

glm::vec4 Gradient::evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 rgb =
        sampleKeys(colorKeys(), t, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    float a = sampleKeys(alphaKeys(), t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

} // namespace engine
