// gameManage_charSelect: buying a loot box and announcing what it gave.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "game/core/prefs_keys.h"
#include "game/localisation/menu_texts.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/item_compatibility.h"
#include "game/menu/loot_box_fx.h"
#include "game/menu/loot_draw.h"
#include "game/services/free_coin.h"

#include <algorithm>
#include <array>

namespace game {

using namespace engine;

int gameManage_charSelect::lootBoxPrice(int id) {
    switch (id) {
    case 1:
        return 2000;
    case 2:
        return 10000;
    case 3:
        return 50000;
    default:
        return 0;
    }
}

// The draws are made here, not while the box opens, and land in the store in one transaction with the
// coins they cost: leaving the menu or a crash during the opening cannot take the coins without
// giving the accessories, nor give them twice.
void gameManage_charSelect::ChooseLootBox(int id) {
    Loot_Box_FX* view = engine().findObjectOfType<Loot_Box_FX>(true);
    LastScreenTypeIndex = id;
    const int price = lootBoxPrice(id);
    if (price <= 0) return;
    if (coinCount < price) return;
    if (!view) {
        log::warning("ChooseLootBox: the scene has no Loot_Box_FX; nothing was bought");
        return;
    }

    std::array<int, item_compatibility::kTypeCount> itemCounts{};
    for (size_t t = 0; t < ShopItemsTypes.size() && t < itemCounts.size(); ++t)
        itemCounts[t] = ShopItemsTypes[t] ? int(ShopItemsTypes[t]->childCount()) : 0;
    std::array<loot_draw::LootItem, loot_draw::kSlots> drawn;
    for (loot_draw::LootItem& slot : drawn)
        slot = loot_draw::drawSlot(id, engine().random(), itemCounts);

    PrefsStore& prefs = engine().prefs();
    const int left = coinCount - price; // coinCount >= price > 0: never below zero, never wrapping
    std::vector<std::pair<std::string, int>> changes{{prefs_keys::coin, left}};
    std::vector<std::pair<int, int>> gained;
    for (const loot_draw::LootItem& slot : drawn) {
        const std::pair<int, int> item{slot.type, slot.item};
        if (std::find(gained.begin(), gained.end(), item) != gained.end()) continue; // drawn twice
        if (prefs.getInt(prefs_keys::ownedItem(slot.type, slot.item), 0) == 1) continue;
        gained.push_back(item);
        changes.emplace_back(prefs_keys::ownedItem(slot.type, slot.item), 1);
    }
    if (!prefs.setMany(changes)) {
        log::warning("ChooseLootBox: the purchase could not be stored; no coins were taken");
        return;
    }
    _unannouncedLoot = std::move(gained);
    coinCount = left;
    showCoins();

    // The box's view takes the screen: the main menu under the box panel goes with it.
    if (LootMenu) LootMenu->setActive(false);
    if (Menu) Menu->setActive(false);
    if (view->lootBoxAnim) view->lootBoxAnim->setActive(true);
    view->OpenLootBox(id, drawn);
}

void gameManage_charSelect::LootingButton(std::pair<int, int> position) {
    const auto it = std::find(_unannouncedLoot.begin(), _unannouncedLoot.end(), position);
    if (it != _unannouncedLoot.end()) {
        _unannouncedLoot.erase(it);
        announce(menu_texts::kLootSuccess);
        return;
    }
    const std::string key = prefs_keys::ownedItem(position.first, position.second);
    PrefsStore& prefs = engine().prefs();
    if (prefs.getInt(key, 0) == 1) return;
    prefs.setInt(key, 1);
    announce(menu_texts::kLootSuccess);
}

} // namespace game
