/*
 * Combines a mesh's bind poses and per-bone boxes with the current bone transforms, giving the
 * matrices for skinning and a world box for the posed mesh. Both walk the mesh's bones by index
 * and treat a missing bone alike, so the box matches where the matrices put the vertices.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <cmath>

namespace engine {

void SkinnedMeshRenderer::fields(FieldVisitor& v) {
    v("mesh", mesh);
    visitMaterialFields(v, material);
    v("castShadows", castShadows);
    v("rootBone", rootBone);
    v("bones", bones);
}

void SkinnedMeshRenderer::skinningMatrices(std::vector<glm::mat4>& out) const {
    out.clear();
    if (!mesh) return;
    const glm::mat4& own = transform().localToWorldMatrix();
    for (size_t i = 0; i < mesh->boneCount(); ++i) {
        Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        // Without its bone a vertex keeps its rest place in the mesh's space, under this object.
        out.push_back(bone ? bone->localToWorldMatrix() * mesh->bindPoses[i] : own);
    }
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    glm::vec3 at = transform().position();
    // The sizes differ when bind poses changed without a finishSkin after them; the boxes can't be
    // indexed by bone then.
    if (!mesh || mesh->boneBounds.size() != mesh->boneCount()) return {at, at};
    const glm::mat4& own = transform().localToWorldMatrix();
    // Starts inside out, so the first box added sets both corners.
    Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    bool any = false;
    auto add = [&](const glm::mat4& m, const Bounds& local) {
        // The box of a transformed box: centre moved, half size through |M|.
        glm::vec3 c = glm::vec3(m * glm::vec4(local.center(), 1.0f));
        // For example, half size (1, 2, 0) turned 90° about z gives e = (2, 1, 0).
        glm::vec3 h = 0.5f * local.size(), e(0.0f);
        for (int col = 0; col < 3; ++col)
            e += glm::abs(glm::vec3(m[col])) * h[col];
        out.min = glm::min(out.min, c - e);
        out.max = glm::max(out.max, c + e);
        any = true;
    };
    for (size_t i = 0; i < mesh->boneCount(); ++i) {
        if (!mesh->boneMoves[i]) continue;
        Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        // The box is in the bone's rest space. Without a bone, the inverse bind pose takes it back
        // to mesh space and `own` on to the world, matching the fallback in skinningMatrices.
        if (bone)
            add(bone->localToWorldMatrix(), mesh->boneBounds[i]);
        else
            add(own * glm::inverse(mesh->bindPoses[i]), mesh->boneBounds[i]);
    }
    return any ? out : Bounds{at, at};
}

Transform* SkinnedMeshRenderer::findBone(std::string_view name) const {
    for (const Ref<Transform>& b : bones)
        if (Transform* t = b.get(); t && t->gameObject().name() == name) return t;
    return nullptr;
}

} // namespace engine
