// coinMove: a coin effect released by a scoring hit. It sets off in its own random direction, turns
// toward the coin counter's point while flying and spinning, and is gone after 1.5 s.
#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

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

    float spinStepSeconds = 0.0f; // run-time state: the step length spinStep was made for
    glm::quat spinStep{1, 0, 0, 0};
};

} // namespace game
