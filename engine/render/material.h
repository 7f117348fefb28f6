// How a mesh looks: a lit colour with a little specular, or flat (unlit) colour, plus emission that
// glows regardless of light. A plain value held by each MeshRenderer; copies are independent.
#pragma once

#include "engine/core/field_visitor.h"

#include <glm/glm.hpp>

namespace engine {

struct Material {
    glm::vec4 baseColor{1.0f}; // sRGB colour, alpha < 1 draws blended
    float specular = 0.2f;
    float shininess = 32.0f;
    bool unlit = false;
    glm::vec4 emission{0.0f}; // rgb colour, a = strength
};

// The material's fields under the names a renderer shows them by (saved scenes, automation's dump).
inline void visitMaterialFields(FieldVisitor& v, Material& m) {
    v("baseColor", m.baseColor);
    v("specular", m.specular);
    v("shininess", m.shininess);
    v("unlit", m.unlit);
    v("emission", m.emission);
}

} // namespace engine
