// Rotatefan: turns its object about its own forward (z) axis by `speed` degrees every frame, whatever
// the frame time, as a fan's blades turn.
#pragma once

#include "engine/core/component.h"

namespace game {

class Rotatefan final : public engine::Component {
    ENGINE_COMPONENT(Rotatefan)
public:
    float speed = 5;

    void fields(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace game
