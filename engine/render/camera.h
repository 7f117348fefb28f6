// A perspective camera. Screen points are pixels with the origin at the top left, as the pointer
// reports them; the camera looks along its object's forward (+z) axis.
#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1}; // unit length
};

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 500.0f;
    glm::vec4 backgroundColor{0.55f, 0.62f, 0.70f, 1.0f};
    int depth = 0; // cameras draw in increasing depth

    void fields(FieldVisitor& v) override;

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    Ray screenPointToRay(glm::vec2 pixel) const;
    // x, y in pixels (top left origin), z the distance along the view axis (negative: behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    // The first active camera of the object tagged "MainCamera".
    static Camera* main(Engine& engine);
};

} // namespace engine
