// Draws a mesh at its object's transform with a material. Disabled renderers and renderers of
// inactive objects are not drawn.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <memory>

namespace engine {

class MeshRenderer final : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool castShadows = true;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
