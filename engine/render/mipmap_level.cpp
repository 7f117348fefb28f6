/*
 * Shrinks an RGBA8 picture to its next mipmap level in integer arithmetic. halveRgba walks the
 * smaller level's texels, gets the source span of each direction from covered, and averages that
 * block.
 */
#include "engine/render/mipmap_level.h"

#include <algorithm>
#include <glm/common.hpp>
#include <utility>

namespace engine {
namespace {

// The texels [first, last] of one direction that the level's texel `i` covers.
std::pair<int, int> covered(int i, int size, int half) {
    // The clamps matter for a size of 1: texel 0 would also reach for texel 1, but both ends stay
    // at 0.
    const int first = std::min(2 * i, size - 1);
    int last = std::min(2 * i + 1, size - 1);
    if (i == half - 1) last = size - 1; // an odd size's last texel joins the last pair
    return {first, last};
}

} // namespace

glm::ivec2 halfSize(glm::ivec2 size) {
    return glm::max(size / 2, glm::ivec2(1));
}

// Both sizes must be at least 1, and the rows tightly packed.
std::vector<uint8_t> halveRgba(const uint8_t* rgba, glm::ivec2 size) {
    const glm::ivec2 half = halfSize(size);
    std::vector<uint8_t> out(size_t(half.x) * size_t(half.y) * 4);
    for (int y = 0; y < half.y; ++y) {
        const auto [y0, y1] = covered(y, size.y, half.y);
        for (int x = 0; x < half.x; ++x) {
            const auto [x0, x1] = covered(x, size.x, half.x);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += rgba[(size_t(sy) * size_t(size.x) + size_t(sx)) * 4 + size_t(k)];
            // From 1 texel up to 9, at the far corner of a picture odd both ways. Adding half the
            // count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3.
            const unsigned count = unsigned((y1 - y0 + 1) * (x1 - x0 + 1));
            uint8_t* o = out.data() + (size_t(y) * size_t(half.x) + size_t(x)) * 4;
            for (int k = 0; k < 4; ++k)
                o[k] = uint8_t((sum[k] + count / 2) / count);
        }
    }
    return out;
}

} // namespace engine
