// The physics service as the rest of the engine sees it: the Bullet implementation lives in
// engine/physics/bullet/. Rigidbody and Collider components register themselves with it.
#pragma once

#include "engine/core/service.h"
#include "engine/render/camera.h"

#include <glm/glm.hpp>
#include <limits>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, or none for a static collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public Service {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // Nearest non-trigger collider along the ray within maxDistance.
    virtual bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;
    virtual glm::vec3 gravity() const = 0;
    virtual void setGravity(const glm::vec3& g) = 0;
};

} // namespace engine
