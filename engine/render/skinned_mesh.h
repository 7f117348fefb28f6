// A mesh that bends with a skeleton: every vertex names up to four bones and how much each moves
// it. The vertices sit in the mesh's own space at the skeleton's rest pose; a bone's bind pose takes
// them from there into that bone's space, so "bone now × bind pose" moves a vertex as its bone has
// moved since the rest pose (linear blend skinning; the renderer does it on the GPU).
#pragma once

#include "engine/render/mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

struct SkinnedMesh : Mesh {
    static constexpr int kInfluences = 4;
    static constexpr size_t kMaxBones = 256; // bone indices are bytes

    std::vector<glm::u8vec4> boneIndices; // one per position, into the bones below
    std::vector<glm::vec4> boneWeights;   // one per position, summing to 1
    std::vector<glm::mat4> bindPoses;     // one per bone: mesh space → the bone's space at rest
    // One per bone: the name of the bone the mesh was skinned to, so that a copy can find the same
    // bones in another skeleton. Empty names where it does not matter.
    std::vector<std::string> boneNames;
    // One per bone, in the bone's rest space: the box of the vertices it moves (empty box when none),
    // from which a posed mesh's bounds follow without skinning a vertex on the CPU.
    std::vector<Bounds> boneBounds;
    std::vector<bool> boneMoves; // whether the bone moves any vertex

    explicit SkinnedMesh(std::string n = {}) : Mesh(std::move(n)) {}

    size_t boneCount() const { return bindPoses.size(); }
    // Scales each vertex's weights to sum to 1 (all zero: wholly its first bone) and rebuilds the
    // per-bone boxes and the mesh's rest bounds. Call once the vertices are complete.
    void finishSkin();
    // Whether indices, weights and bind poses agree with the vertices (what the renderer checks).
    bool skinIsValid() const;

    // Where vertex `i` goes under these skinning matrices (bone now × bind pose, one per bone): the
    // same sum the vertex shader computes, for tests and tools.
    glm::vec3 skinnedPosition(size_t i, const std::vector<glm::mat4>& skinning) const;
};

} // namespace engine
