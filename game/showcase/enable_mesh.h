// EnableMesh: shows or hides its object's mesh when it starts (a marker seen while building a scene
// and hidden in play, or a mesh that starts hidden).
#pragma once

#include "engine/core/component.h"

namespace game {

class EnableMesh final : public engine::Component {
    ENGINE_COMPONENT(EnableMesh)
public:
    bool enabled = false; // the mesh's visibility once the component has started

    void fields(engine::FieldVisitor& v) override;
    void start() override;
};

} // namespace game
