// PhysicsUpdateRate: sets the game's fixed physics step to 1 / `updatesPerSecond` seconds when it
// starts. The step belongs to the whole game, so it stays after the scene is left. A rate of 0 or
// below has no step to give: the step stays as it is and the log says why.
#pragma once

#include "engine/core/component.h"

namespace game {

class PhysicsUpdateRate final : public engine::Component {
    ENGINE_COMPONENT(PhysicsUpdateRate)
public:
    int updatesPerSecond = 60;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
};

} // namespace game
