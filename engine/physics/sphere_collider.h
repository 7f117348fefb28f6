// A sphere in its object's local space; a non-uniform scale uses its largest axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    void fields(FieldVisitor& v) override;
    ColliderGeometry geometry() const override {
        return {ColliderShape::Sphere, center, glm::vec3(radius, 0.0f, 0.0f)};
    }
};

} // namespace engine
