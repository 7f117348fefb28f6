// spin: turns its object by the angles (0, RotationSpeed × frame time, 0), that is about its own up
// (y) axis at `RotationSpeed` degrees a second; still until the scene gives it a speed.
#pragma once

#include "engine/core/component.h"

namespace game {

class spin final : public engine::Component {
    ENGINE_COMPONENT(spin)
public:
    float RotationSpeed = 0;

    void fields(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace game
