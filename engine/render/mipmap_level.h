// The next smaller mipmap level of an RGBA8 picture, made on the CPU: a software rasteriser (Mesa's
// llvmpipe) makes glGenerateMipmap's levels with a draw whose shaders it compiles for the first
// texture, which cost the game's first frame tens of milliseconds; the pictures (texts, icons) are small.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Half the size in each direction, at least 1.
glm::ivec2 halfSize(glm::ivec2 size);

// Each texel of the level is the rounded mean of the 2×2 texels it covers, every channel on its own;
// along an odd size the last texel of the picture joins the last pair, so that none is left out (a
// 5-wide row becomes the means of texels 0 and 1 and of 2, 3 and 4).
std::vector<uint8_t> halveRgba(const uint8_t* rgba, glm::ivec2 size);

} // namespace engine
