/*
 * Derives a mesh's bounds and normals from its positions and picks the version to draw at a given
 * screen size. Bounds and normals are stored results, so a change to the positions needs both
 * calls again.
 */
#include "engine/render/mesh.h"

namespace engine {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    bounds.min = bounds.max = positions.front();
    for (const glm::vec3& p : positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle naming a vertex that does not exist is skipped, as it would read and write
        // out of range.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area: larger faces weigh more.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        float len = glm::length(n);
        // Vertices with no usable triangle, or whose faces cancel out, point up rather than being
        // divided by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

const Mesh& Mesh::detailFor(float pixels) const {
    const Mesh* chosen = this;
    // With limits 48 and 14, 30 pixels passes only the first detail, while 10 passes both and the
    // later one wins by having fewer triangles.
    for (const MeshDetail& d : details)
        if (d.mesh && pixels <= d.maxPixels && d.mesh->triangleCount() < chosen->triangleCount())
            chosen = d.mesh.get();
    return *chosen;
}

} // namespace engine
