// gameManage_charSelect: what the dummy may wear together, and wearing a given accessory.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/localisation/change_language.h"
#include "game/localisation/menu_texts.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/item_compatibility.h"
#include "game/services/free_coin.h"

namespace game {

using namespace engine;

// Passes -1, the value that stands for no selection, as the item to show. A type beyond the list
// or with an empty entry is skipped, so CheckDependency can loop over all 18 types even when the
// scene has fewer.
void gameManage_charSelect::HideItems(int type) {
    if (type < 0 || size_t(type) >= ShopItemsTypes.size() || !ShopItemsTypes[size_t(type)]) return;
    ShowSelectedItem(*ShopItemsTypes[size_t(type)], -1);
}

// Applies the rule of one type in one of two ways: with `write` it only stores cleared selections,
// without it only the shown objects change and the stored selections stay. A negative index means
// the type open in the shop. Opening glasses (1), for example, hides types 12 to 15.
void gameManage_charSelect::CheckDependency(int index, bool write) {
    if (index < 0) index = _currentShopItemsIndex;
    if (index >= item_compatibility::kTypeCount) return;
    const item_compatibility::Rule rule = item_compatibility::ruleFor(index);
    PrefsStore& prefs = engine().prefs();
    if (write) {
        std::vector<std::pair<std::string, int>> cleared;
        addTakenOff(index, cleared);
        if (!cleared.empty()) prefs.setMany(cleared);
        return;
    }
    for (int t = 0; t < item_compatibility::kTypeCount; ++t)
        if (item_compatibility::has(rule.hides, t)) HideItems(t);
    if (rule.reshowsOwn && size_t(index) < ShopItemsTypes.size() && ShopItemsTypes[size_t(index)]) {
        Transform& list = *ShopItemsTypes[size_t(index)];
        const int worn = prefs.getInt(prefs_keys::selectedItem(index), -1);
        // A stored index past the end of the list counts as nothing worn: 9 in a list of 6 becomes
        // -1.
        ShowSelectedItem(list, worn < int(list.childCount()) ? worn : -1);
    }
}

void gameManage_charSelect::addTakenOff(int type, std::vector<std::pair<std::string, int>>& changes) {
    const item_compatibility::Rule rule = item_compatibility::ruleFor(type);
    for (int t = 0; t < item_compatibility::kTypeCount; ++t)
        if (item_compatibility::has(rule.takesOff, t)) changes.emplace_back(prefs_keys::selectedItem(t), -1);
}

// Only appends, so the caller can commit the entries together with its own, as BuyButton does with
// the price. Glasses item 2 gives -1 for types 12 to 15, then 2 for type 1.
void gameManage_charSelect::addWearing(int type, int item, std::vector<std::pair<std::string, int>>& changes) {
    addTakenOff(type, changes);
    // The write pass may clear the type's own key; the selection that follows it in the same
    // transaction is what stays.
    changes.emplace_back(prefs_keys::selectedItem(type), item);
}

// The clashing types taken off and the new selection land together, or neither does.
void gameManage_charSelect::SelectButton(int type, int item) {
    _currentShopItemsIndex = type;
    _currentShopItemIndex = item;
    std::vector<std::pair<std::string, int>> changes;
    addWearing(type, item, changes);
    announce(menu_texts::kSelectSuccess);
    log::info(std::to_string(type) + " " + std::to_string(item));
    engine().prefs().setMany(changes);
}

void gameManage_charSelect::announce(int slot) {
    if (!succesText) return;
    const changelanguage* language = changelanguage::I_.get();
    if (language) succesText->text = std::string(language->slotText(slot));
    // Switching off and on again gives a banner that is already showing a fresh activation.
    succesText->gameObject().setActive(false);
    succesText->gameObject().setActive(true);
}

} // namespace game
