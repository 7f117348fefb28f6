// The base of the shapes that collide: a box, a sphere or a capsule placed at `center` in its object's
// local space and scaled by the object's world scale. A collider belongs to the nearest Rigidbody on
// its object or above it, whose compound shape it joins; without one it is static. A trigger collides
// with nothing but reports onTriggerEnter when it starts to overlap another collider.
//
// Shape fields may change at any time; the world picks the change up at the next step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime_state.h"
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>

namespace engine {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule };

// One collider's shape in its object's local space, before the object's scale.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // box: full extents; sphere: radius in x; capsule: radius, height, axis
    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    // Layers that ignore each other (PhysicsWorld::ignoreLayerCollision) pass through. All colliders
    // of one body share a broadphase entry, so a body collides by the layer of its first collider.
    int layer = 0;

    ~Collider() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    virtual ColliderGeometry geometry() const = 0;

    // The body this collider moves with: the one it joined in the world, else the nearest Rigidbody
    // on its object or above it; none for a static collider.
    Rigidbody* attachedRigidbody() const;

private:
    friend class BulletPhysicsWorld;
    RuntimeState<PhysicsSlot> slot_;
};

} // namespace engine
