// Builds skinned meshes for a skeleton from tubes laid along its bones: rings of vertices weighted
// to the bone they follow and, near each joint, blended half and half with the neighbouring bone, so
// a bending elbow stays round instead of splitting. Round caps close the ends. Bodies and the
// clothes cut for them come from the same tubes (clothes a little wider), and name their bones so a
// garment fits any skeleton that has them.
#pragma once

#include "engine/render/skinned_mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace content {

// A skeleton at rest: bones with a parent (−1 for the root) and an offset from it, unrotated.
struct SkeletonLayout {
    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec3 offset{0.0f};
    };
    std::vector<Bone> bones;

    int add(std::string name, const std::string& parent, glm::vec3 offset);
    int index(const std::string& name) const; // −1 when missing
    glm::vec3 restPosition(int bone) const;   // in the skeleton's space
};

struct BoneTube {
    std::string bone; // the bone the tube follows
    std::string to;   // the joint it ends at (a child bone); the bone's own length otherwise
    float fromRadius = 0.05f;
    float toRadius = 0.05f;
    glm::vec2 squash{1.0f, 1.0f}; // across: sideways (x) and front to back (z)
    glm::vec3 shift{0.0f};        // the whole tube moved, in the skeleton's space
    float extendFrom = 0.0f;      // lengthens the tube past its start (metres)
    float extendTo = 0.0f;        // and past its end
    bool blendFrom = true;        // share the start joint with the parent bone
    bool blendTo = true;          // share the end joint with the `to` bone
    int sides = 10;
    int rings = 3;
    int capRings = 2; // rings of each round end before its tip
};

class SkinBuilder {
public:
    explicit SkinBuilder(const SkeletonLayout& skeleton) : skeleton_(skeleton) {}
    // The mesh's bones are the whole skeleton in its order (a body, whose renderer gets every bone);
    // otherwise only the bones the tubes use, in the order they are first used (a garment).
    void useWholeSkeleton();
    // A coarser cut of the same tubes (fewer sides and rings), for distant views and shadows; the
    // bones stay the same, in the same order.
    void setCoarse(bool coarse) { coarse_ = coarse; }
    bool coarse() const { return coarse_; }
    void tube(const BoneTube& shape);
    std::shared_ptr<engine::SkinnedMesh> build(std::string name);

private:
    int meshBone(int skeletonBone);
    void addRing(glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 axisDir, float ru, float rv,
                 float along, int sides, glm::u8vec4 bones, glm::vec4 weights);

    const SkeletonLayout& skeleton_;
    bool coarse_ = false;
    std::vector<int> bones_; // mesh bone → skeleton bone
    std::vector<glm::vec3> positions_, outward_;
    std::vector<glm::u8vec4> boneIndices_;
    std::vector<glm::vec4> weights_;
    std::vector<uint32_t> indices_;
};

} // namespace content
