/*
 * Hands the weapon's category to the field visitor as "Category".
 */
#include "game/weapons/weapon_item.h"

namespace game {

void WeaponItem::fields(engine::FieldVisitor& v) {
    v("Category", Category);
}

} // namespace game
