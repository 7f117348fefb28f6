// damage: marks an object whose hits wear a breakable's health down (destruction) by `value` instead of
// being judged by their speed.
#pragma once

#include "engine/core/component.h"

namespace game {

class damage final : public engine::Component {
    ENGINE_COMPONENT(damage)
public:
    int value = 0;

    void fields(engine::FieldVisitor& v) override { v("value", value); }
};

} // namespace game
