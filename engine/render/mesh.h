// A triangle mesh shared by name through the resource store (primitives, built models). Plain data:
// the renderer uploads it to the GPU the first time it draws it, through `renderData`, which nothing
// else touches.
#pragma once

#include "engine/core/field_visitor.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return 0.5f * (min + max); }
    glm::vec3 size() const { return max - min; }
};

struct Mesh : Asset {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position, unit length
    std::vector<glm::vec2> uvs;     // one per position, or empty
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    Bounds bounds;
    mutable std::shared_ptr<void> renderData;

    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    const std::string& assetName() const override { return name; }

    // Recomputes `bounds` from the positions (empty mesh: a zero box at the origin).
    void recalculateBounds();
    // Smooth normals from the triangles, area weighted; for meshes built without them.
    void recalculateNormals();
    size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
