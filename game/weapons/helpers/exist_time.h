// existTime: ends its object a set time after it starts. A pooled knife goes back to its pool then;
// anything else is destroyed.
#pragma once

#include "engine/core/component.h"

namespace game {

class existTime final : public engine::Component {
    ENGINE_COMPONENT(existTime)
public:
    float eTime = 2;

    void fields(engine::FieldVisitor& v) override;
    void start() override;
};

} // namespace game
