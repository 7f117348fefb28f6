// RotateObject: turns its object about its own up (y) axis at `turnSpeed` degrees a second.
#pragma once

#include "engine/core/component.h"

namespace game {

class RotateObject final : public engine::Component {
    ENGINE_COMPONENT(RotateObject)
public:
    float turnSpeed = 30;

    void fields(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace game
