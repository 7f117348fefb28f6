// Small builders for models made of primitives: a named child object with a mesh and a material.
#pragma once

#include "engine/render/primitives.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct PartLook {
    glm::vec3 color{1.0f}; // sRGB 0..1
    float specular = 0.2f;
    float shininess = 32.0f;
    glm::vec3 emission{0.0f};
    bool castShadows = true;
};

engine::GameObject* addPrimitive(engine::Engine& engine, engine::GameObject* parent, std::string name,
                                 engine::PrimitiveShape shape, const glm::vec3& position,
                                 const glm::vec3& eulerDegrees, const glm::vec3& scale, const PartLook& look);

glm::vec3 hexColor(unsigned rgb);

} // namespace content
