// A light in the scene. Directional lights shine along their object's forward (+z) axis; the first
// active directional light with `shadows` casts the shadow map. Point lights fade to nothing at `range`.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Component {
    ENGINE_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f}; // sRGB
    float intensity = 1.0f;
    float range = 10.0f; // point lights only
    bool shadows = false;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
