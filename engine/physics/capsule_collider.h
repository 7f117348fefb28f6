// A capsule in its object's local space (Unity's CapsuleCollider): `height` is the full length tip to
// tip, including both caps; `direction` the axis it lies along (0 = x, 1 = y, 2 = z).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void fields(FieldVisitor& v) override;
    ColliderGeometry geometry() const override {
        return {ColliderShape::Capsule, center, glm::vec3(radius, height, float(direction))};
    }
};

} // namespace engine
