#include "engine/ui/pad_cursor.h"

#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The arrow's outline in pixels of the picture (y down): the tip, down its left edge, round the tail
// and back up to the right wing.
constexpr std::array<glm::vec2, 7> kArrow = {{
    {4, 3},
    {4, 50},
    {13, 42},
    {20, 60},
    {35, 54},
    {28, 37},
    {42, 37},
}};
constexpr float kRim = 3.0f;                   // the dark rim's width, inside the outline
constexpr glm::vec2 kShadowOffset{2.5f, 3.0f}; // down and to the right
constexpr float kShadowSoftness = 3.0f;

bool inside(glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = kArrow.size() - 1; i < kArrow.size(); j = i++) {
        const glm::vec2 a = kArrow[i], b = kArrow[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float distanceToOutline(glm::vec2 p) {
    float best = 1e9f;
    for (size_t i = 0, j = kArrow.size() - 1; i < kArrow.size(); j = i++) {
        const glm::vec2 a = kArrow[j], ab = kArrow[i] - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// Signed: negative inside the arrow.
float signedDistance(glm::vec2 p) {
    const float d = distanceToOutline(p);
    return inside(p) ? -d : d;
}

} // namespace

// Smooth edges from the distance to the outline, one evaluation a pixel: cheap enough to draw the
// first time the pointer shows without a hitch.
std::shared_ptr<const Sprite> padCursorSprite() {
    auto sprite = std::make_shared<Sprite>("pad-cursor", glm::ivec2(kPadCursorPixels));
    sprite->pixels.assign(size_t(kPadCursorPixels) * kPadCursorPixels * 4, 0);
    const glm::vec3 face(1.0f, 0.97f, 0.9f), rim(0.09f, 0.07f, 0.06f);
    for (int y = 0; y < kPadCursorPixels; ++y)
        for (int x = 0; x < kPadCursorPixels; ++x) {
            const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float d = signedDistance(p);
            const float arrow = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float inner = std::clamp(0.5f - (d + kRim), 0.0f, 1.0f);
            const float s = signedDistance(p - kShadowOffset);
            const float shadow = 0.45f * std::clamp(1.0f - s / kShadowSoftness, 0.0f, 1.0f);
            // The arrow over its shadow, which is black: it adds opacity and no colour.
            const glm::vec3 premultiplied = face * inner + rim * (arrow - inner);
            const float alpha = arrow + shadow * (1.0f - arrow);
            const glm::vec3 c = alpha > 0.0f ? premultiplied / alpha : glm::vec3(0.0f);
            unsigned char* px = &sprite->pixels[(size_t(y) * kPadCursorPixels + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
            px[3] = static_cast<unsigned char>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    return sprite;
}

} // namespace engine
