// ShopList: one weapon list of the weapon selector. Its object's children are the weapon buttons of
// one category, in creation order; the selector shows them twelve at a time, from PageIndex on.
#pragma once

#include "engine/core/component.h"
#include "game/weapons/weapon_item.h"

namespace game {

class ShopList final : public engine::Component {
    ENGINE_COMPONENT(ShopList)
public:
    static constexpr int kPageSize = 12;

    WeaponCategory ItemsCategory = WeaponCategory::Weapon;
    int ItemsCount = 0; // buttons placed into this list so far
    // The position of the first button of the page shown. The scene sets 0; paging assumes it.
    int PageIndex = 11;

    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
