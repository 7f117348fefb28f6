// WeaponItem: sits on every weapon template and says which list of the weapon selector the weapon's
// button joins. Only a `Gun` keeps the auto-fire sub-button on its button.
#pragma once

#include "engine/core/component.h"

namespace game {

// Stored as these integers.
enum class WeaponCategory { Weapon = 0, Gun = 1, Item = 2, Special = 3 };

class WeaponItem final : public engine::Component {
    ENGINE_COMPONENT(WeaponItem)
public:
    WeaponCategory Category = WeaponCategory::Weapon;

    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
