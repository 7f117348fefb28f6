/*
 * Turns a shape, a local placement and a PartLook into a child object with its own mesh renderer,
 * and unpacks hex colours for such looks.
 */
#include "content/models/model_builder.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace content {

using namespace engine;

GameObject* addPrimitive(Engine& engine, GameObject* parent, std::string name, PrimitiveShape shape,
                         const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale,
                         const PartLook& look) {
    GameObject* o = engine.createObject(std::move(name), parent);
    o->transform().setLocalPosition(position);
    o->transform().setLocalEulerAngles(eulerDegrees);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = primitiveMesh(shape);
    r->material.baseColor = glm::vec4(look.color, 1.0f);
    r->material.specular = look.specular;
    r->material.shininess = look.shininess;
    // The fourth component switches with the colour: 1 when any channel glows, 0 for a black
    // emission.
    r->material.emission = glm::vec4(look.emission, glm::dot(look.emission, look.emission) > 0 ? 1.0f : 0.0f);
    r->castShadows = look.castShadows;
    return o;
}

// Red sits in the highest of the three bytes: 0xE0632A gives 224, 99 and 42 over 255, about (0.88,
// 0.39, 0.16). Bits above the 24th are ignored.
glm::vec3 hexColor(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f};
}

} // namespace content
