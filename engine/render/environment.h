// The light and air of a scene that belong to no single light: the hemisphere ambient (a sky colour
// from above, a ground bounce from below), distance fog and how far the sun's shadows reach. The
// renderer uses the first active one it finds; a scene without one gets the defaults below.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {

class Environment final : public Component {
    ENGINE_COMPONENT(Environment)
public:
    glm::vec3 skyColor{0.66f, 0.74f, 0.86f};    // sRGB, light from above
    glm::vec3 groundColor{0.52f, 0.43f, 0.34f}; // sRGB, warm bounce from below
    float ambientIntensity = 0.55f;
    bool fogFromCamera = true;               // fog fades to the camera's background colour
    glm::vec3 fogColor{0.75f, 0.78f, 0.82f}; // sRGB, when not from the camera
    float fogDensity = 0.006f;               // per metre; 0 turns fog off
    float shadowDistance = 40.0f;            // metres from the camera that the sun's shadow covers
    float exposure = 1.0f;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
