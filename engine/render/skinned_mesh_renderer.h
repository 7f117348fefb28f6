// Draws a skinned mesh bent by a skeleton of transforms: `bones` lists the transforms in the order
// of the mesh's bone indices, `rootBone` is the top of the skeleton they hang from. The renderer
// blends each vertex between its bones on the GPU; game code only moves the bones (or lets an
// animation move them). A bone that is missing (none, destroyed, or past the list) holds its
// vertices at rest, placed by the renderer's own object.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh.h"

#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer final : public Component {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    std::shared_ptr<const SkinnedMesh> mesh;
    Material material; // drawn opaque: a skin takes no alpha
    bool castShadows = true;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;

    void fields(FieldVisitor& v) override;

    // One skinning matrix per bone of the mesh (bone's world matrix × its bind pose), into `out`,
    // which keeps its capacity.
    void skinningMatrices(std::vector<glm::mat4>& out) const;
    // The world box around the posed mesh, from the bones' boxes: always holds every vertex, since a
    // blended vertex lies between the places its bones would put it. A zero box at the object when
    // there is no mesh.
    Bounds worldBounds() const;
    // The bone of that name in `bones`, or none.
    Transform* findBone(std::string_view name) const;
};

} // namespace engine
