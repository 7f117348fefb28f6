// coinMove: a coin effect released by a scoring hit. It sets off in its own random direction, turns
// toward the coin counter's point while flying and spinning, and is gone after 1.5 s.
#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

class coinMove final : public engine::Component {
    ENGINE_COMPONENT(coinMove)
public:
    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void fixedUpdate() override;

private:
    engine::Ref<engine::Transform> coinObj;
    engine::Ref<engine::Transform> coinPoint;

    // Run-time state: the step length turnStep and spinStep were made for.
    float stepSeconds = 0.0f;
    engine::SlerpAt turnStep{0.0f};
    glm::quat spinStep{1, 0, 0, 0};
};

} // namespace game
