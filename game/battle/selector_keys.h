// selectorKeys: the weapon selector on a desktop keyboard and a game controller. Tab, or the
// controller's Start, opens the selector (as its open button would) and closes it; Page Up and Page
// Down, or the right and left triggers, press the page buttons while they are shown; the right and
// left shoulders press the tab after or before the list shown, round from the last to the first;
// the number keys 1 to 9 and 0 press the attack button of the first ten weapons of the page shown.
// All but Tab and Start only while the selector is open. A locked weapon's key does nothing: its
// attack button lies under its unlock button, and a stray key must never spend coins.
#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class gameManage;

class selectorKeys final : public engine::Component {
    ENGINE_COMPONENT(selectorKeys)
public:
    engine::Ref<engine::GameObject> openButton; // the control bound to ShowWeaponsSelector
    // The category tabs, in the order of the manager's WeaponCategories.
    std::vector<engine::Ref<engine::GameObject>> tabs;

    void fields(engine::FieldVisitor& v) override;

    void start() override;
    void update() override;

    // The weapon button at `position` (0..9) among the shown buttons of the list shown; none when the
    // page has fewer.
    engine::GameObject* shownWeaponButton(int position) const;

private:
    bool press(engine::GameObject* control);
    void pickWeapon(int position);
    void stepTab(int step);

    engine::Ref<gameManage> gm;
};

} // namespace game
