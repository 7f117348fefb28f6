// An axis-aligned box in its object's local space (Unity's BoxCollider): `size` is the full extent.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};

    void fields(FieldVisitor& v) override;
    ColliderGeometry geometry() const override { return {ColliderShape::Box, center, size}; }
};

} // namespace engine
