// What a component's onCollisionEnter receives: the other side of a new touching pair, where the two
// touch and how fast they met. The receiving side is "this"; every field describes the other one.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, on the other collider's surface
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
    float separation = 0.0f; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 4; // a Bullet manifold holds at most four points

    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;   // that object's transform
    Rigidbody* rigidbody = nullptr;   // the other collider's body, or none when it is static
    // The other side's velocity minus this side's, at the contact, as they were before the step
    // that made them touch (a ball dropped on the floor sees it pointing up).
    glm::vec3 relativeVelocity{0.0f};
    ContactPoint contacts[kMaxContacts];
    int contactCount = 0;

    const ContactPoint& contact(int i) const { return contacts[i]; }
};

} // namespace engine
