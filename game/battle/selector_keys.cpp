/*
 * Turns key and controller presses into clicks on the weapon selector's own controls. update reads
 * the input and either passes a control straight to press or goes through stepTab and pickWeapon,
 * which first find the control from the manager's category lists. The manager is looked up once in
 * start; without it update does nothing.
 */
#include "game/battle/selector_keys.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/battle/game_manage.h"
#include "game/core/tags.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

// The index is the position handed to pickWeapon, so "0" stands last and picks position 9.
constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

} // namespace

void selectorKeys::fields(FieldVisitor& v) {
    v("openButton", openButton);
    v("tabs", tabs);
}

void selectorKeys::start() {
    GameObject* manager = engine().findWithTag(tags::gameManage);
    gm = manager ? manager->getComponent<gameManage>() : nullptr;
}

// Through the event system, so that a key does exactly what a press on the control does, and nothing
// when the control is hidden or switched off.
bool selectorKeys::press(GameObject* control) {
    auto* events = engine().service<EventSystem>();
    return control && events && events->click(*control);
}

GameObject* selectorKeys::shownWeaponButton(int position) const {
    if (!gm || position < 0) return nullptr;
    for (const auto& list : gm->WeaponCategories) {
        if (!list || !list->activeSelf()) continue;
        // Counts active buttons only, so a position is relative to the page shown: with the first
        // twelve children hidden, position 0 gives child 12.
        int shown = 0;
        for (const auto& child : list->children()) {
            GameObject* button = child.get();
            if (!button || button->isDestroyPending() || !button->activeSelf()) continue;
            if (shown++ == position) return button;
        }
        // The first active list decides; when it has too few buttons, the later lists are not
        // searched.
        return nullptr;
    }
    return nullptr;
}

void selectorKeys::pickWeapon(int position) {
    GameObject* button = shownWeaponButton(position);
    if (!button || button->childCount() == 0) return;
    GameObject* unlock = button->findChild("btnUnlock");
    if (unlock && unlock->activeSelf()) return;
    press(button->child(0)); // the attack sub-button
}

// Uses gm unchecked, so it may be called only after update has found it set.
void selectorKeys::stepTab(int step) {
    const auto& lists = gm->WeaponCategories;
    // The shorter length keeps the index valid in both lists.
    const int count = int(std::min(lists.size(), tabs.size()));
    for (int i = 0; i < count; ++i)
        if (lists[size_t(i)] && lists[size_t(i)]->activeSelf()) {
            // Adding count keeps the sum from going negative when stepping back: with 4 tabs, -1
            // from tab 0 gives (0 - 1 + 4) % 4 = 3, and +1 from tab 3 gives 0.
            press(tabs[size_t((i + step + count) % count)].get());
            return;
        }
}

void selectorKeys::update() {
    if (!gm) return;
    Input* input = engine().service<Input>();
    if (!input) return;
    if (input->getKeyDown("tab") || input->getPadButtonDown(PadButton::Start)) {
        if (gm->IsSelectorActive())
            gm->HideWeaponsSelector();
        else
            press(openButton.get());
        // The press that opens or closes the selector ends the update, so no other key acts in
        // that same call.
        return;
    }
    if (!gm->IsSelectorActive()) return;
    if (input->getKeyDown("pagedown") || input->getPadButtonDown(PadButton::RightTrigger))
        press(gm->NextButton.get());
    if (input->getKeyDown("pageup") || input->getPadButtonDown(PadButton::LeftTrigger))
        press(gm->PrevButton.get());
    if (input->getPadButtonDown(PadButton::RightShoulder)) stepTab(1);
    if (input->getPadButtonDown(PadButton::LeftShoulder)) stepTab(-1);
    for (int i = 0; i < 10; ++i)
        if (input->getKeyDown(kDigits[i])) pickWeapon(i);
}

} // namespace game
