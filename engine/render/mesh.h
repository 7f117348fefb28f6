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

struct Mesh;

// A coarser stand-in for a mesh, drawn while the mesh's bounding sphere spans at most `maxPixels`
// pixels across on screen. Tiny triangles are what a software rasteriser pays most for: it shades
// whole pixel blocks for each, so a ring of a thousand triangles in a coin of forty pixels costs like
// a large wall.
struct MeshDetail {
    float maxPixels = 0.0f;
    std::shared_ptr<const Mesh> mesh;
};

struct Mesh : Asset {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position, unit length
    std::vector<glm::vec2> uvs;     // one per position, or empty
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    Bounds bounds;
    mutable std::shared_ptr<void> renderData;
    // Coarser versions, from the finest to the coarsest (growing triangle counts are ignored).
    std::vector<MeshDetail> details;

    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}
    const std::string& assetName() const override { return name; }

    // Recomputes `bounds` from the positions (empty mesh: a zero box at the origin).
    void recalculateBounds();
    // Smooth normals from the triangles, area weighted; for meshes built without them.
    void recalculateNormals();
    size_t triangleCount() const { return indices.size() / 3; }
    // The version to draw for a bounding sphere `pixels` across on screen: the coarsest detail whose
    // limit it is within, else the mesh itself.
    const Mesh& detailFor(float pixels) const;
};

} // namespace engine
