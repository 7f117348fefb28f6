/*
 * Prepares a mesh's skin data, checks that it is consistent, and computes single blended positions
 * on the CPU. finishSkin must run after the vertices and bind poses are filled in, since the
 * per-bone boxes are built from both.
 */
#include "engine/render/skinned_mesh.h"

namespace engine {

void SkinnedMesh::finishSkin() {
    boneIndices.resize(positions.size(), glm::u8vec4(0));
    boneWeights.resize(positions.size(), glm::vec4(1, 0, 0, 0));
    for (glm::vec4& w : boneWeights) {
        // Negative weights are dropped before scaling: (2, -1, 2, 0) becomes (0.5, 0, 0.5, 0).
        w = glm::max(w, glm::vec4(0.0f));
        float sum = w.x + w.y + w.z + w.w;
        w = sum > 1e-6f ? w / sum : glm::vec4(1, 0, 0, 0);
    }
    boneBounds.assign(bindPoses.size(), Bounds{});
    boneMoves.assign(bindPoses.size(), false);
    for (size_t i = 0; i < positions.size(); ++i)
        for (int k = 0; k < kInfluences; ++k) {
            size_t b = boneIndices[i][k];
            // A bone without a bind pose has no box to grow, so its index must not reach
            // boneBounds; skinIsValid rejects such a mesh.
            if (boneWeights[i][k] <= 0.0f || b >= bindPoses.size()) continue;
            glm::vec3 p = glm::vec3(bindPoses[b] * glm::vec4(positions[i], 1.0f));
            Bounds& box = boneBounds[b];
            // The first vertex replaces the default box, which would otherwise count as part of
            // the bounds.
            box.min = boneMoves[b] ? glm::min(box.min, p) : p;
            box.max = boneMoves[b] ? glm::max(box.max, p) : p;
            boneMoves[b] = true;
        }
    recalculateBounds();
}

bool SkinnedMesh::skinIsValid() const {
    if (bindPoses.empty() || bindPoses.size() > kMaxBones) return false;
    if (boneIndices.size() != positions.size() || boneWeights.size() != positions.size()) return false;
    for (const glm::u8vec4& b : boneIndices)
        for (int k = 0; k < kInfluences; ++k)
            if (b[k] >= bindPoses.size()) return false;
    return true;
}

glm::vec3 SkinnedMesh::skinnedPosition(size_t i, const std::vector<glm::mat4>& skinning) const {
    glm::mat4 blended(0.0f);
    for (int k = 0; k < kInfluences; ++k) {
        size_t b = boneIndices[i][k];
        if (b < skinning.size()) blended += boneWeights[i][k] * skinning[b];
    }
    return glm::vec3(blended * glm::vec4(positions[i], 1.0f));
}

} // namespace engine
