/*
 * Copies one weapon's index, price and cooldown into the btncontrol components of its sub-buttons.
 * A reference that is unset, or an object without that component, is skipped.
 */
#include "game/battle/weapon_button.h"

#include "engine/core/engine.h"
#include "game/battle/btn_control.h"

namespace game {

using namespace engine;

void WeaponButton::fields(FieldVisitor& v) {
    v("ButtonAttack", ButtonAttack);
    v("ButtonUnlock", ButtonUnlock);
    v("ButtonAutoFire", ButtonAutoFire);
}

void WeaponButton::SetUpButton(int index, int price, float autoFireCooldown, bool canAutoFire) {
    if (ButtonAttack)
        if (auto* attack = ButtonAttack->getComponent<btncontrol>()) attack->atkObjNum = index;
    if (ButtonUnlock)
        if (auto* unlock = ButtonUnlock->getComponent<btncontrol>()) {
            unlock->atkObjNum = index;
            unlock->unlockPiece = price;
        }
    if (!canAutoFire) {
        // Destroyed, not just hidden, so calling this again with canAutoFire true does not bring
        // the sub-button back.
        if (ButtonAutoFire) engine().destroy(ButtonAutoFire.get());
        return;
    }
    if (ButtonAutoFire)
        if (auto* autoFire = ButtonAutoFire->getComponent<btncontrol>()) {
            autoFire->atkObjNum = index;
            autoFire->autoFireCD = autoFireCooldown;
        }
}

} // namespace game
