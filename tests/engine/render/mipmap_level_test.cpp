// The CPU's mipmap levels: the means of the 2×2 texels each covers, rounded, every channel (alpha too)
// on its own, and an odd size's last row or column folded into the last pair, never left out.
#include "engine/render/mipmap_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture whose every texel has the same value in its four channels.
std::vector<uint8_t> grey(const std::vector<uint8_t>& values) {
    std::vector<uint8_t> rgba;
    for (uint8_t v : values)
        rgba.insert(rgba.end(), {v, v, v, v});
    return rgba;
}

struct Case {
    const char* what;
    glm::ivec2 size;
    std::vector<uint8_t> texels;
    glm::ivec2 half;
    std::vector<uint8_t> expected;
};

TEST(MipmapLevel, IsTheMeanOfTheTexelsEachCovers) {
    const std::vector<Case> cases = {
        {"2x2 to one", {2, 2}, {0, 10, 20, 31}, {1, 1}, {15}}, // 61/4 rounds to 15
        {"rounds half up", {2, 1}, {0, 1}, {1, 1}, {1}},       // (0+1+0+1+2)/4
        {"4x2 by pairs", {4, 2}, {0, 0, 100, 200, 0, 0, 100, 200}, {2, 1}, {0, 150}},
        {"odd width folds the last column in", {3, 1}, {10, 20, 90}, {1, 1}, {40}},
        {"odd height folds the last row in", {1, 3}, {10, 20, 90}, {1, 1}, {40}},
        {"5x1", {5, 1}, {0, 40, 80, 120, 255}, {2, 1}, {20, 152}}, // 455/3 rounds to 152
        {"3x3 to one", {3, 3}, {0, 0, 0, 0, 90, 0, 0, 0, 0}, {1, 1}, {10}},
        {"1x1 stays", {1, 1}, {77}, {1, 1}, {77}},
        {"white stays white", {2, 2}, {255, 255, 255, 255}, {1, 1}, {255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::halfSize(c.size), c.half) << c.what;
        EXPECT_EQ(engine::halveRgba(grey(c.texels).data(), c.size), grey(c.expected)) << c.what;
    }
}

TEST(MipmapLevel, KeepsTheChannelsApart) {
    // An opaque red texel beside a clear blue one: colour and coverage average separately.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 0};
    EXPECT_EQ(engine::halveRgba(rgba.data(), {2, 1}), (std::vector<uint8_t>{128, 0, 128, 128}));
}

} // namespace
