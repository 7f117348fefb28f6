// VelocityLimit: keeps a dummy body part from flying off too fast by clamping its rigid body's velocity
// to 10 units per second on each axis, once a frame.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class VelocityLimit final : public engine::Component {
    ENGINE_COMPONENT(VelocityLimit)
public:
    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void update() override { LimitVelocity(); }

    void LimitVelocity();
    float CorrectVelocity(float value) const;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _maxValue = 0;
};

} // namespace game
