#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::fields(FieldVisitor& v) {
    v("mesh", mesh);
    v("baseColor", material.baseColor);
    v("specular", material.specular);
    v("shininess", material.shininess);
    v("unlit", material.unlit);
    v("emission", material.emission);
    v("castShadows", castShadows);
}

} // namespace engine
