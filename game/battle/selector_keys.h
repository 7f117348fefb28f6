// selectorKeys: the weapon selector on a desktop keyboard. Tab opens the selector (as its open button
// would) and closes it; Page Up and Page Down press the page buttons while they are shown; the number
// keys 1 to 9 and 0 press the attack button of the first ten weapons of the page shown, while the
// selector is open. A locked weapon's key does nothing: its attack button lies under its unlock
// button, and a stray key must never spend coins.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class gameManage;

class selectorKeys final : public engine::Component {
    ENGINE_COMPONENT(selectorKeys)
public:
    engine::Ref<engine::GameObject> openButton; // the control bound to ShowWeaponsSelector

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void update() override;

    // The weapon button at `position` (0..9) among the shown buttons of the list shown; none when the
    // page has fewer.
    engine::GameObject* shownWeaponButton(int position) const;

private:
    bool press(engine::GameObject* control);
    void pickWeapon(int position);

    engine::Ref<gameManage> gm;
};

} // namespace game
