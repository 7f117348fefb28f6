#include "engine/render/camera.h"

#include "engine/core/engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
}

float Camera::aspect() const {
    glm::ivec2 s = engine().screenSize();
    return float(s.x) / float(s.y);
}

// glm::lookAt is right-handed: looking along +z it puts +x on the left of the screen. The mirror makes
// the camera's own right() the screen's right, as the transform's axes promise.
glm::mat4 Camera::viewMatrix() const {
    glm::vec3 eye = transform().position();
    return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
           glm::lookAt(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Ray Camera::screenPointToRay(glm::vec2 pixel) const {
    glm::ivec2 s = engine().screenSize();
    glm::vec2 ndc(2.0f * pixel.x / float(s.x) - 1.0f, 1.0f - 2.0f * pixel.y / float(s.y));
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {transform().position(), glm::normalize(b - a)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    glm::ivec2 s = engine().screenSize();
    float w = clip.w == 0 ? 1e-6f : clip.w;
    glm::vec3 ndc = glm::vec3(clip) / w;
    return {(ndc.x + 1.0f) * 0.5f * float(s.x), (1.0f - ndc.y) * 0.5f * float(s.y), clip.w};
}

Camera* Camera::main(Engine& engine) {
    // Asked at every press: the list keeps its room between calls.
    static std::vector<GameObject*> tagged;
    engine.findAllWithTag("MainCamera", tagged);
    for (GameObject* o : tagged)
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

} // namespace engine
