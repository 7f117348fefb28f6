// WeaponButton: sits on the weapon button template. A weapon button holds three sub-buttons (attack,
// unlock, auto-fire, each with a btncontrol) and the auto-fire countdown text; SetUpButton tells them
// which weapon they stand for. The template's shape is relied on by name and order:
//   child 0 "btnAtkObj" (tagged "btnAtkObj", an Image whose own first child is the icon Image),
//   "btnUnlock" with the text "piece", "btnAutoFire" (tagged, a Button with a label), "timeText".
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

// The names of the weapon button's parts: the template is built with them, and the sub-buttons find
// one another by them.
namespace weapon_button_parts {
inline constexpr const char* attack = "btnAtkObj";
inline constexpr const char* unlock = "btnUnlock";
inline constexpr const char* autoFire = "btnAutoFire";
inline constexpr const char* timeText = "timeText";
inline constexpr const char* price = "piece"; // the unlock sub-button's text
} // namespace weapon_button_parts

class WeaponButton final : public engine::Component {
    ENGINE_COMPONENT(WeaponButton)
public:
    engine::Ref<engine::GameObject> ButtonAttack;
    engine::Ref<engine::GameObject> ButtonUnlock;
    engine::Ref<engine::GameObject> ButtonAutoFire;

    void fields(engine::FieldVisitor& v) override;

    // Gives each sub-button its weapon index, the unlock its price and the auto-fire its cooldown. A
    // weapon that cannot auto-fire loses its auto-fire sub-button.
    void SetUpButton(int index, int price, float autoFireCooldown, bool canAutoFire);
};

} // namespace game
