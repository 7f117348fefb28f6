// gameManage's weapon selector: the weapon buttons built at start-up, the category lists paged twelve
// buttons at a time, the selection of a weapon, unlocks and unlock-all.
#include "game/battle/game_manage.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/btn_control.h"
#include "game/battle/control.h"
#include "game/battle/shop_list.h"
#include "game/battle/weapon_button.h"
#include "game/core/prefs_keys.h"
#include "game/core/tags.h"
#include "game/weapons/weapon_item.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace game {

using namespace engine;

namespace {

constexpr int kPage = ShopList::kPageSize;

ShopList* shopListOf(GameObject* list) {
    return list ? list->getComponent<ShopList>() : nullptr;
}

} // namespace

void gameManage::buildWeaponButtons() {
    if (!btn) return;
    for (size_t i = 0; i < atkObj.size(); ++i) {
        GameObject* weapon = atkObj[i].get();
        if (!weapon) continue;
        GameObject* copy = engine().instantiate(*btn);
        copy->setActive(true);
        copy->setName("weapon" + std::to_string(i));
        SetParent(*copy, weapon);
        copy->transform().setLocalScale({1.5f, 1.5f, 1.0f});
        if (copy->childCount() > 0) _weaponItems.emplace_back(copy->child(0));

        const auto* item = weapon->getComponent<WeaponItem>();
        const bool isGun = item && item->Category == WeaponCategory::Gun;
        const int price = i < atkObjPiece.size() ? atkObjPiece[i] : 0;
        auto* button = copy->getComponent<WeaponButton>();
        if (!button) continue;
        button->SetUpButton(int(i), price, autoFireCD, isGun);
        GameObject* attack = button->ButtonAttack.get();
        if (attack && attack->childCount() > 0 && i < wqImage.size())
            if (auto* icon = attack->child(0)->getComponent<Image>()) icon->sprite = wqImage[i];
    }
}

void gameManage::SetParent(GameObject& button, GameObject* weapon) {
    const auto* item = weapon ? weapon->getComponent<WeaponItem>() : nullptr;
    if (!item) return;
    for (auto& listRef : WeaponCategories) {
        ShopList* list = shopListOf(listRef.get());
        if (!list || list->ItemsCategory != item->Category) continue;
        list->ItemsCount += 1;
        if (list->ItemsCount > kPage) button.setActive(false); // beyond the first page
        button.setParent(&list->gameObject(), true);
        return;
    }
}

ShopList* gameManage::activeShopList() const {
    return shopListOf(_activeList.get());
}

void gameManage::ShowWeaponsSelector(Ref<GameObject> button) {
    if (WeaponsSelector) WeaponsSelector->setActive(true);
    _showSelectorButton = button;
    if (button) button->setActive(false);
}

void gameManage::ShowList(Ref<GameObject> list) {
    if (_activeList) _activeList->setActive(false);
    if (list) list->setActive(true);
    _activeList = list;
    CheckButtons();
}

void gameManage::CheckButtons() {
    ShopList* list = activeShopList();
    if (!list) return;
    const int count = int(list->gameObject().childCount());
    if (NextButton) NextButton->setActive(list->PageIndex < count - kPage);
    if (PrevButton) PrevButton->setActive(list->PageIndex > 0);
}

// The page buttons are shown only where there is a page to go to, but keys page too: paging past
// either end would scramble the list, so there it does nothing.
void gameManage::NextPage() {
    ShopList* list = activeShopList();
    if (!list) return;
    const int count = int(list->gameObject().childCount());
    if (list->PageIndex >= count - kPage) return;
    if (PrevButton) PrevButton->setActive(true);
    list->PageIndex += kPage;
    if (list->PageIndex >= count) list->PageIndex = count - 1;
    CheckButtons();
    ShowPageFromIndex(true);
}

void gameManage::PrevPage() {
    ShopList* list = activeShopList();
    if (!list || list->PageIndex <= 0) return;
    if (NextButton) NextButton->setActive(true);
    ShowPageFromIndex(false);
    list->PageIndex -= kPage;
    if (list->PageIndex <= 0) list->PageIndex = 0;
    CheckButtons();
}

void gameManage::ShowPageFromIndex(bool next) {
    ShopList* list = activeShopList();
    if (!list) return;
    GameObject& listObject = list->gameObject();
    const int count = int(listObject.childCount());
    const int page = list->PageIndex;
    if (page - kPage >= 0)
        for (int i = page - kPage; i <= page && i < count; ++i)
            listObject.child(size_t(i))->setActive(!next);
    for (int i = std::max(page, 0); i < page + kPage && i < count; ++i)
        listObject.child(size_t(i))->setActive(next);
}

void gameManage::HideIdleAutoFireButtons() {
    engine().findAllWithTag(tags::btnAutoFire, _tagged);
    for (GameObject* button : _tagged) {
        auto* sub = button->getComponent<btncontrol>();
        if (sub && !sub->autoDO) button->setActive(false);
    }
}

void gameManage::ShowButton(Ref<GameObject> button) {
    HideIdleAutoFireButtons();
    if (!button) return;
    if (button->name() == weapon_button_parts::autoFire)
        if (auto* sub = button->getComponent<btncontrol>()) {
            const int weapon = sub->atkObjNum;
            const bool unlocked = engine().prefs().getInt(prefs_keys::weaponUnlocked(weapon), 0) == 1;
            if (weapon == 0 || weapon == 5 || !unlocked) return;
        }
    button->setActive(true);
}

void gameManage::HideButton(Ref<GameObject> button) {
    if (button) button->setActive(false);
}

void gameManage::btnAtkObj(int num) {
    if (auto* pointer = getComponent<control>()) pointer->objNum = num;
}

// Buttons destroyed by unlock-all are still listed; their handles read as none.
void gameManage::UnselectAllItems() {
    for (auto& item : _weaponItems)
        if (item)
            if (auto* image = item->getComponent<Image>()) image->color = btncontrol::kPlainColor;
}

void gameManage::getAtkObj(int num) {
    if (!getAtkObjUI) return;
    getAtkObjUI->setActive(true);
    GameObject* imageObject = getAtkObjUI->findChild("Image");
    auto* image = imageObject ? imageObject->getComponent<Image>() : nullptr;
    if (image && num >= 0 && size_t(num) < wqImage.size()) image->sprite = wqImage[size_t(num)];
}

bool gameManage::payForWeapon(int num, int price) {
    if (price < 0 || coinCount < price) return false;
    const int left = coinCount - price;
    const std::string weaponKey = prefs_keys::weaponUnlocked(num);
    // A refused balance stays stored while the count is still 0, as at the periodic save.
    const bool writeCoins = !(_keepStoredCoins && left == 0);
    const std::pair<std::string, int> both[] = {{prefs_keys::coin, left}, {weaponKey, 1}};
    std::span<const std::pair<std::string, int>> values(both);
    if (!writeCoins) values = values.subspan(1);
    if (!engine().prefs().setMany(values)) return false;
    if (writeCoins) _keepStoredCoins = false;
    coinCount = left;
    // The plain number until the next hit shows the short form again.
    if (coinText) coinText->text = std::to_string(coinCount);
    return true;
}

void gameManage::BuyAllItems() {
    HideWeaponsSelector();
    // The start-up below reloads the balance: store what was earned since the last periodic save.
    saveCoins();
    std::vector<std::pair<std::string, int>> unlocks;
    for (size_t i = 0; i < atkObj.size(); ++i)
        unlocks.emplace_back(prefs_keys::weaponUnlocked(int(i)), 1);
    engine().prefs().setMany(unlocks);

    for (auto& listRef : WeaponCategories) {
        ShopList* list = shopListOf(listRef.get());
        if (!list) continue;
        list->ItemsCount = 0;
        // At once rather than at the end of the frame: the rebuild below counts and pages the
        // children of the lists in this same call.
        GameObject& listObject = list->gameObject();
        while (listObject.childCount() > 0)
            engine().destroyImmediate(listObject.child(listObject.childCount() - 1));
    }
    // A weapon whose category has no list got its button outside them; it is rebuilt all the same.
    for (auto& item : _weaponItems)
        if (item && item->parent()) engine().destroyImmediate(item->parent());
    // The lists keep their pages, and the one shown stays shown; the start-up puts every button past
    // the first page away and makes the first list the active one.
    const Ref<GameObject> shown = _activeList;
    start();
    for (auto& listRef : WeaponCategories) {
        ShopList* list = shopListOf(listRef.get());
        if (!list || list->PageIndex <= 0) continue;
        _activeList = listRef;
        ShowPageFromIndex(true);
    }
    _activeList = shown;
    CheckButtons();
    // The rebuilt buttons show weapon 0 selected; so is it.
    btnAtkObj(0);
}

} // namespace game
