// coinMove: a coin effect released by a scoring hit. It sets off in its own random direction, turns
// toward the coin counter's point while flying and spinning, and is gone after 1.5 s.
#pragma once

#include "engine/core/component.h"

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
};

} // namespace game
