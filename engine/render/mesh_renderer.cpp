/*
 * Lists the mesh, the material's fields inline, then the shadow switch.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::fields(FieldVisitor& v) {
    v("mesh", mesh);
    visitMaterialFields(v, material);
    v("castShadows", castShadows);
}

} // namespace engine
