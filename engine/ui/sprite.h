// A picture an Image shows, shared by name through the resource store. The game builds its sprites
// from code (flat shapes, icons); the renderer attaches what it needs to draw one (a texture) when it
// first meets it, through `renderData`, which nothing else touches.
#pragma once

#include "engine/core/field_visitor.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite : Asset {
    std::string name;
    glm::ivec2 pixelSize{0, 0}; // 0: no intrinsic size (a flat shape that stretches to any rect)
    // Optional pixels of the picture, RGBA8, row by row from the top (pixelSize.x * pixelSize.y * 4).
    std::vector<unsigned char> pixels;
    mutable std::shared_ptr<void> renderData;

    Sprite() = default;
    explicit Sprite(std::string n, glm::ivec2 size = {0, 0}) : name(std::move(n)), pixelSize(size) {}
    const std::string& assetName() const override { return name; }
    float aspect() const { return pixelSize.y > 0 ? float(pixelSize.x) / float(pixelSize.y) : 0.0f; }
};

} // namespace engine
