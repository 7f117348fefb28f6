// The physics service as the rest of the engine sees it: the Bullet implementation lives in
// engine/physics/bullet/. Rigidbody, Collider and Joint components register themselves with it from
// onEnable and leave it from onDisable; the world builds its bodies lazily at the next step, so the
// fields a builder sets right after addComponent still count.
#pragma once

#include "engine/core/service.h"
#include "engine/render/camera.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

namespace engine {

class Collider;
class Engine;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, or none for a static collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

enum class QueryTriggers { Ignore, Collide };

// The world's bookkeeping slot inside a physics component. Components hold it as RuntimeState, so a
// copy (instantiate) starts outside every world.
struct PhysicsSlot {
    PhysicsWorld* world = nullptr;
    int32_t index = -1;
    bool active = false; // in the world right now (it may keep its slot while disabled)
    void clear() {
        world = nullptr;
        index = -1;
        active = false;
    }
    bool registered() const { return world != nullptr; }
};

class PhysicsWorld : public Service {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr int kLayerCount = 32;
    // Colliders on this layer collide as usual but rays pass through them (a held weapon must not
    // hide the floor from the pointer).
    static constexpr int kIgnoreRaycastLayer = 2;

    // The engine's physics service, or none when the engine runs without physics.
    static PhysicsWorld* of(Engine& engine);

    // Nearest collider along the ray within maxDistance; triggers are skipped unless asked for.
    virtual bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                         QueryTriggers triggers = QueryTriggers::Ignore) = 0;
    // The ray through a screen pixel (top-left origin), from the camera's position.
    bool raycastFromCamera(const Camera& camera, glm::vec2 pixel, float maxDistance, RaycastHit& hit,
                           QueryTriggers triggers = QueryTriggers::Ignore) {
        return raycast(camera.screenPointToRay(pixel), maxDistance, hit, triggers);
    }

    virtual glm::vec3 gravity() const = 0;
    virtual void setGravity(const glm::vec3& g) = 0;

    // Colliders on layers a and b pass through each other (Collider::layer, 0..31).
    virtual void ignoreLayerCollision(int a, int b, bool ignore = true) = 0;
    virtual bool layersCollide(int a, int b) const = 0;

    // Registration, called by the components themselves: add from onEnable, remove from onDisable
    // (the world keeps what it built, so a pooled object that toggles allocates nothing), release
    // from the destructor.
    virtual void addRigidbody(Rigidbody& body) = 0;
    virtual void removeRigidbody(Rigidbody& body) = 0;
    virtual void releaseRigidbody(Rigidbody& body) = 0;
    virtual void addCollider(Collider& collider) = 0;
    virtual void removeCollider(Collider& collider) = 0;
    virtual void releaseCollider(Collider& collider) = 0;
    virtual void addJoint(Joint& joint) = 0;
    virtual void removeJoint(Joint& joint) = 0;
    virtual void releaseJoint(Joint& joint) = 0;

    // Number of fixed steps simulated so far.
    virtual uint64_t stepCount() const = 0;
};

} // namespace engine
