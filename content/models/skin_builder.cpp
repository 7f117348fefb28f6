/*
 * Lays closed tubes along the bones of a resting skeleton and gathers them into one skinned mesh.
 * Each tube call appends its vertices to four parallel arrays and its triangles to a shared index
 * list, so tubes accumulate until build copies them out. Vertices refer to bones by their place in
 * bones_, which grows on first use; useWholeSkeleton therefore has to run before the first tube if
 * the mesh is to keep the skeleton's order. The builder holds the layout by reference, so the
 * layout must outlive it.
 */
#include "content/models/skin_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

using namespace engine;

// A parent has to be added before its children: a name not found yet gives −1, which makes the
// bone a root.
int SkeletonLayout::add(std::string name, const std::string& parent, glm::vec3 offset) {
    bones.push_back({std::move(name), parent.empty() ? -1 : index(parent), offset});
    return int(bones.size()) - 1;
}

// With duplicate names the first bone added wins.
int SkeletonLayout::index(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

// Bones are unrotated at rest, so summing the offsets up to the root is enough; −1 gives the
// origin.
glm::vec3 SkeletonLayout::restPosition(int bone) const {
    glm::vec3 p(0.0f);
    for (int b = bone; b >= 0; b = bones[size_t(b)].parent)
        p += bones[size_t(b)].offset;
    return p;
}

void SkinBuilder::useWholeSkeleton() {
    for (size_t i = 0; i < skeleton_.bones.size(); ++i)
        meshBone(int(i));
}

// Returns the bone's number within the mesh, appending it on first use. Numbers already written
// into vertices stay valid because entries are never moved.
int SkinBuilder::meshBone(int skeletonBone) {
    auto found = std::find(bones_.begin(), bones_.end(), skeletonBone);
    if (found != bones_.end()) return int(found - bones_.begin());
    bones_.push_back(skeletonBone);
    return int(bones_.size()) - 1;
}

// One ellipse of vertices, with no duplicate at the seam. `along` tilts the outward direction
// towards the axis, negative at the start cap; the tiny added vector keeps normalize off a zero
// length when the radius is zero.
void SkinBuilder::addRing(glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 axisDir, float ru, float rv,
                          float along, int sides, glm::u8vec4 bones, glm::vec4 weights) {
    for (int j = 0; j < sides; ++j) {
        float a = glm::two_pi<float>() * float(j) / float(sides);
        glm::vec3 radial = std::cos(a) * u * ru + std::sin(a) * v * rv;
        positions_.push_back(center + radial);
        // Which way is out: across the tube, tilted along it over the caps.
        outward_.push_back(glm::normalize(radial + axisDir * along + glm::vec3(1e-6f)));
        boneIndices_.push_back(bones);
        weights_.push_back(weights);
    }
}

void SkinBuilder::tube(const BoneTube& shape) {
    BoneTube s = shape;
    if (coarse_) {
        // The defaults of 10 sides, 3 rings and 2 cap rings become 6, 2 and 1.
        s.sides = std::max(4, s.sides * 3 / 5);
        s.rings = std::max(1, s.rings - 1);
        s.capRings = std::min(s.capRings, 1);
        // Fewer sides cut the circle's corners; widened so that the flats lie on the fine tube's
        // circle, a coarse garment still covers the body under it.
        float widen = 1.0f / std::cos(glm::pi<float>() / float(s.sides));
        s.fromRadius *= widen;
        s.toRadius *= widen;
    }
    int bone = skeleton_.index(s.bone);
    // An unknown bone adds nothing, neither vertices nor a mesh bone.
    if (bone < 0) return;
    int parent = skeleton_.bones[size_t(bone)].parent;
    int child = s.to.empty() ? -1 : skeleton_.index(s.to);
    glm::vec3 a = skeleton_.restPosition(bone) + s.shift;
    // Without a usable end joint the tube repeats the bone's own offset: a bone 0.3 below its
    // parent gets a tube reaching 0.3 further down.
    glm::vec3 c =
        child >= 0 ? skeleton_.restPosition(child) + s.shift : a + skeleton_.bones[size_t(bone)].offset;
    glm::vec3 d = c - a;
    float length = glm::length(d);
    // Leaves before the division below, for instance for a root with a zero offset and no end
    // joint.
    if (length < 1e-5f) return;
    d /= length;
    a -= d * s.extendFrom;
    c += d * s.extendTo;
    float span = length + s.extendFrom + s.extendTo;
    // Across the tube: "sideways" as near to x as the axis allows, "front to back" the rest.
    glm::vec3 side = std::abs(d.x) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    // Removing the part along the axis leaves `side` perpendicular to it; the switch to z above
    // keeps the two from being nearly parallel.
    glm::vec3 u = glm::normalize(side - d * glm::dot(side, d));
    glm::vec3 v = glm::cross(d, u);

    // Vertices store bone numbers as bytes, so a mesh has room for 256 bones.
    uint8_t own = uint8_t(meshBone(bone));
    // A neighbour equal to `own` marks an end that isn't blended, and influence gives it no
    // weight.
    uint8_t from = s.blendFrom && parent >= 0 ? uint8_t(meshBone(parent)) : own;
    uint8_t to = s.blendTo && child >= 0 ? uint8_t(meshBone(child)) : own;
    // Weight of the neighbour at a point `t` of the bone's own length (0 start joint, 1 end joint):
    // half at the joint, fading out over the outer quarter.
    const float blend = 0.3f;
    // The start neighbour weighs 0.5 at t = 0, 0.25 at 0.15 and nothing from 0.3 on; the end
    // mirrors this from 0.7. The two ranges don't overlap, so the bone itself keeps at least half
    // and the weights sum to one.
    auto influence = [&](float t) {
        float wFrom =
            from != own ? 0.5f * glm::smoothstep(0.0f, 1.0f, 1.0f - std::max(t, 0.0f) / blend) : 0.0f;
        float wTo = to != own
                        ? 0.5f * glm::smoothstep(0.0f, 1.0f, (std::min(t, 1.0f) - (1.0f - blend)) / blend)
                        : 0.0f;
        return std::pair{glm::u8vec4(own, from, to, 0), glm::vec4(1.0f - wFrom - wTo, wFrom, wTo, 0.0f)};
    };
    auto radiusAt = [&](float t) { return glm::mix(s.fromRadius, s.toRadius, std::clamp(t, 0.0f, 1.0f)); };

    uint32_t first = uint32_t(positions_.size());
    int ringCount = 0;
    auto ring = [&](glm::vec3 center, float t, float scale, float along) {
        auto [b, w] = influence(t);
        float r = radiusAt(t) * scale;
        addRing(center, u, v, d, r * s.squash.x, r * s.squash.y, along, s.sides, b, w);
        ++ringCount;
    };
    // A round cap on each end: rings shrinking on a quarter circle, then a point.
    const int capRings = std::max(s.capRings, 0);
    float r0 = radiusAt(0.0f), r1 = radiusAt(1.0f);
    // Measured from the joint, not from the lengthened start: with a length of 0.25 and extendFrom
    // 0.05, the tube begins at t = −0.2.
    auto tOf = [&](glm::vec3 p) { return glm::dot(p - (a + d * s.extendFrom), d) / length; };
    // Counts down so that rings run in order from the start tip to the end tip, as the stitching
    // below expects. Two cap rings stand at 60 and 30 degrees, with scales 0.5 and 0.87.
    for (int k = capRings; k >= 1; --k) {
        float angle = glm::half_pi<float>() * float(k) / float(capRings + 1);
        glm::vec3 center = a - d * (r0 * std::sin(angle) * std::min(s.squash.x, s.squash.y));
        ring(center, tOf(a), std::cos(angle), -std::sin(angle));
    }
    // Both ends get a ring, so there is one more than `rings`, which must be at least 1 as it
    // divides.
    for (int i = 0; i <= s.rings; ++i) {
        glm::vec3 center = a + d * (span * float(i) / float(s.rings));
        ring(center, tOf(center), 1.0f, 0.0f);
    }
    for (int k = 1; k <= capRings; ++k) {
        float angle = glm::half_pi<float>() * float(k) / float(capRings + 1);
        glm::vec3 center = c + d * (r1 * std::sin(angle) * std::min(s.squash.x, s.squash.y));
        ring(center, tOf(c), std::cos(angle), std::sin(angle));
    }
    // Offset by `first` because earlier tubes share the arrays; the modulo joins the last side
    // back to vertex 0.
    auto at = [&](int r, int j) { return first + uint32_t(r * s.sides + (j % s.sides)); };
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int j = 0; j < s.sides; ++j) {
            uint32_t q[4] = {at(r, j), at(r, j + 1), at(r + 1, j + 1), at(r + 1, j)};
            indices_.insert(indices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    // The two tips.
    for (int end = 0; end < 2; ++end) {
        glm::vec3 tip = end == 0 ? a - d * r0 * std::min(s.squash.x, s.squash.y)
                                 : c + d * r1 * std::min(s.squash.x, s.squash.y);
        auto [b, w] = influence(end == 0 ? tOf(a) : tOf(c));
        uint32_t t = uint32_t(positions_.size());
        positions_.push_back(tip);
        outward_.push_back(end == 0 ? -d : d);
        boneIndices_.push_back(b);
        weights_.push_back(w);
        int r = end == 0 ? 0 : ringCount - 1;
        // Both fans use the same order, so they face opposite ways along the axis until build
        // turns them.
        for (int j = 0; j < s.sides; ++j)
            indices_.insert(indices_.end(), {t, at(r, j + 1), at(r, j)});
    }
}

std::shared_ptr<SkinnedMesh> SkinBuilder::build(std::string name) {
    auto mesh = std::make_shared<SkinnedMesh>(std::move(name));
    mesh->positions = positions_;
    mesh->boneIndices = boneIndices_;
    mesh->boneWeights = weights_;
    // Each triangle faces out, whichever way its ring ran.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        uint32_t i0 = indices_[i], i1 = indices_[i + 1], i2 = indices_[i + 2];
        glm::vec3 n = glm::cross(positions_[i1] - positions_[i0], positions_[i2] - positions_[i0]);
        // Swapping two corners reverses a triangle that faces against its corners' summed outward
        // directions. This has to precede the copy of the indices below.
        if (glm::dot(n, outward_[i0] + outward_[i1] + outward_[i2]) < 0.0f)
            std::swap(indices_[i + 1], indices_[i + 2]);
    }
    mesh->indices = indices_;
    for (int b : bones_) {
        mesh->boneNames.push_back(skeleton_.bones[size_t(b)].name);
        // The inverse of an unrotated rest pose is just the opposite translation, taking a vertex
        // from the skeleton's space into the bone's. Names and poses follow bones_, matching the
        // numbers in the vertices.
        mesh->bindPoses.push_back(glm::translate(glm::mat4(1.0f), -skeleton_.restPosition(b)));
    }
    mesh->recalculateNormals();
    mesh->finishSkin();
    return mesh;
}

} // namespace content
