// A colour gradient over [0, 1]: colour keys and alpha keys, blended linearly between keys and held
// flat beyond the first and last. Particles use it for their colour over lifetime; with no keys it is
// opaque white, which changes nothing when multiplied in.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From one colour (with its alpha) to another.
    static Gradient between(const glm::vec4& from, const glm::vec4& to);

    // Key times are clamped to [0, 1] and the keys sorted by time.
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const;
    const std::vector<GradientAlphaKey>& alphaKeys() const;

    // Colour and alpha at t (clamped to [0, 1]).
    glm::vec4 evaluate(float t) const;

private:
    // Keys never change once set, so copies (every instantiated effect) share them.
    std::shared_ptr<const std::vector<GradientColorKey>> colorKeys_;
    std::shared_ptr<const std::vector<GradientAlphaKey>> alphaKeys_;
};

} // namespace engine
