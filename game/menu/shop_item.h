// ShopItem: marks an accessory object with its price in coins (-1 for the "none" item of a list).
#pragma once

#include "engine/core/component.h"

namespace game {

class ShopItem final : public engine::Component {
    ENGINE_COMPONENT(ShopItem)
public:
    int Price = 0;
    void fields(engine::FieldVisitor& v) override { v("Price", Price); }
};

} // namespace game
