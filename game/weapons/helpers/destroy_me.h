// destroyMe: removes its object once it has lived `deathtimer` seconds of game time. Effect pieces
// that do not end on their own carry it.
#pragma once

#include "engine/core/component.h"

namespace game {

class destroyMe final : public engine::Component {
    ENGINE_COMPONENT(destroyMe)
public:
    float deathtimer = 10;

    void fields(engine::FieldVisitor& v) override;
    void update() override;

private:
    engine::RuntimeState<float> timer;
};

} // namespace game
