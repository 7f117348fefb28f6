// VelocityLimitSpreader: put on the dummy's root, it gives every object tagged "body" in its hierarchy a
// VelocityLimit when it starts, so no body part can fly off too fast.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace game {

class VelocityLimitSpreader final : public engine::Component {
    ENGINE_COMPONENT(VelocityLimitSpreader)
public:
    void start() override;

    // Depth-first, this object first, children in order. It does not look for a limit already there:
    // spreading twice stacks two limits, which clamp alike.
    void AddVelocityLimitToChilder(engine::Transform& parent);
};

} // namespace game
