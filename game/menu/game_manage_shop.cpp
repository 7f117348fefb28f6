// gameManage_charSelect: the accessory shop (browsing a type's accessories, buying and wearing them,
// switching shop screens) and the parts catalogue.
//
// A purchase commits everything it changes in one transaction: the balance, the owned flag and, for
// an accessory, the selection that wearing it makes with the clashing selections cleared. A kill or a
// refused write in between leaves either the whole purchase or none of it, never coins paid for
// nothing. A price below zero (the none item's -1) is not for sale, so no purchase ever adds coins,
// and a balance short of the price buys nothing, so none goes below zero.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/localisation/change_language.h"
#include "game/localisation/menu_texts.h"
#include "game/menu/accessory_icon.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/item_compatibility.h"
#include "game/menu/shop_category_button.h"
#include "game/menu/shop_item.h"
#include "game/services/free_coin.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace game {

using namespace engine;

namespace {

constexpr int kScreenCount = 3;
constexpr int kBuyLabelSlot = 15; // "Buy" in the menu's texts
// The first category button of each shop screen, which opens the screen's first type.
constexpr std::array<const char*, kScreenCount> kFirstCategoryButtons{"btnPickHats", "btnPickBighats",
                                                                      "btnPickRitualMasks"};

int priceOf(const GameObject* item) {
    const ShopItem* shopItem = item ? item->getComponent<ShopItem>() : nullptr;
    return shopItem ? shopItem->Price : -1;
}

void setShown(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

template <class T> T* componentOf(const Ref<Button>& button, const char* child) {
    GameObject* o = button ? button->gameObject().findChild(child) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

bool pressByName(Engine& engine, const char* name) {
    GameObject* o = engine.find(name);
    Button* button = o ? o->getComponent<Button>() : nullptr;
    if (!button) return false;
    button->onClick.invoke();
    return true;
}

} // namespace

void gameManage_charSelect::shopFields(FieldVisitor& v) {
    v("BuyBtn", BuyBtn);
    v("SelectBtn", SelectBtn);
    v("partsObj", partsObj);
    v("partsIcon", partsIcon);
    v("pieceCount", pieceCount);
    v("btnBuyText", btnBuyText);
    v("partsNum", partsNum);
}

void gameManage_charSelect::bindShopMethods(MethodTable& t) {
    t.bind("SelectShopItems", &gameManage_charSelect::SelectShopItems);
    t.bind("NextButton", &gameManage_charSelect::NextButton);
    t.bind("PrevButton", &gameManage_charSelect::PrevButton);
    t.bind("BuyButton", &gameManage_charSelect::BuyButton);
    t.bind("SelectButton",
           static_cast<void (gameManage_charSelect::*)()>(&gameManage_charSelect::SelectButton));
    t.bind("NextSceenType", &gameManage_charSelect::NextSceenType);
    t.bind("PreviousSceenType", &gameManage_charSelect::PreviousSceenType);
    t.bind("GetBackToCharSelect", &gameManage_charSelect::GetBackToCharSelect);
    t.bind("ChooseItem", &gameManage_charSelect::ChooseItem);
    t.bind("check", &gameManage_charSelect::check);
    t.bind("btnNext", &gameManage_charSelect::btnNext);
    t.bind("btnPrevious", &gameManage_charSelect::btnPrevious);
    t.bind("btnBuy", &gameManage_charSelect::btnBuy);
}

void gameManage_charSelect::SelectShopItems(int index) {
    if (index < 0 || size_t(index) >= ShopItemsTypes.size() || !ShopItemsTypes[size_t(index)]) {
        log::warning("SelectShopItems: there is no accessory type " + std::to_string(index));
        return;
    }
    if (_currentShopItem) _currentShopItem->setActive(false);
    GetSelectedItems();
    CheckDependency(index, false);
    _currentShopItemsIndex = index;
    _currentShopItems = ShopItemsTypes[size_t(index)];
    _currentShopItemIndex = GetActiveShopItemIndex(*_currentShopItems);
    _currentShopItem = _currentShopItems->childCount() > 0
                           ? &_currentShopItems->child(size_t(_currentShopItemIndex))->gameObject()
                           : nullptr;
    CheckButtons();
    ChangeCamera(index);
    CheckEmptyItems(priceOf(_currentShopItem.get()));
    for (ShopCategoryButton* category : engine().findObjectsOfType<ShopCategoryButton>(true))
        category->ShowType(index);
}

int gameManage_charSelect::GetActiveShopItemIndex(const Transform& list) {
    for (size_t i = 0; i < list.childCount(); ++i)
        if (list.child(i)->gameObject().activeSelf()) return int(i);
    return 0;
}

void gameManage_charSelect::NextButton() {
    if (!_currentShopItems || _currentShopItems->childCount() == 0) return;
    const int count = int(_currentShopItems->childCount());
    _currentShopItemIndex = _currentShopItemIndex + 1 >= count ? 0 : _currentShopItemIndex + 1;
    ShowItem(_currentShopItems->child(size_t(_currentShopItemIndex))->gameObject());
}

void gameManage_charSelect::PrevButton() {
    if (!_currentShopItems || _currentShopItems->childCount() == 0) return;
    const int count = int(_currentShopItems->childCount());
    _currentShopItemIndex = _currentShopItemIndex <= 0 ? count - 1 : _currentShopItemIndex - 1;
    ShowItem(_currentShopItems->child(size_t(_currentShopItemIndex))->gameObject());
}

void gameManage_charSelect::ShowItem(GameObject& item) {
    if (_currentShopItem) _currentShopItem->setActive(false);
    item.setActive(true);
    _currentShopItem = &item;
    CheckButtons();
    const int price = priceOf(&item);
    if (pieceText) pieceText->text = std::to_string(price);
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    if (screen < BuyBtn.size())
        if (Image* icon = componentOf<Image>(BuyBtn[screen], "Image"))
            // The none item, never for sale, has nothing to picture.
            icon->sprite = price < 0
                               ? nullptr
                               : accessoryIcon(engine(), item, _currentShopItemsIndex, _currentShopItemIndex);
    CheckEmptyItems(price);
}

void gameManage_charSelect::CheckButtons() {
    const bool owned =
        engine().prefs().getInt(prefs_keys::ownedItem(_currentShopItemsIndex, _currentShopItemIndex), 0) == 1;
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    pieceText = screen < BuyBtn.size() ? componentOf<Text>(BuyBtn[screen], "pieceText") : nullptr;
    if (pieceText) setShown(&pieceText->gameObject(), !owned);
    if (screen < BuyBtn.size() && BuyBtn[screen]) setShown(&BuyBtn[screen]->gameObject(), !owned);
    if (screen < SelectBtn.size() && SelectBtn[screen]) setShown(&SelectBtn[screen]->gameObject(), owned);
    // The parts catalogue writes its "Owned" or "Buy" on the same button; an accessory has it say buy
    // again, in the menu's language.
    const changelanguage* language = changelanguage::I_.get();
    if (Text* label = screen < BuyBtn.size() ? componentOf<Text>(BuyBtn[screen], "Text") : nullptr)
        if (language && !language->slotText(kBuyLabelSlot).empty())
            label->text = std::string(language->slotText(kBuyLabelSlot));
}

// The none item is never for sale and can always be worn.
void gameManage_charSelect::CheckEmptyItems(int price) {
    if (price != -1) return;
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    if (pieceText) setShown(&pieceText->gameObject(), false);
    if (screen < BuyBtn.size() && BuyBtn[screen]) setShown(&BuyBtn[screen]->gameObject(), false);
    if (screen < SelectBtn.size() && SelectBtn[screen]) setShown(&SelectBtn[screen]->gameObject(), true);
}

void gameManage_charSelect::BuyButton() {
    PrefsStore& prefs = engine().prefs();
    const std::string ownedKey = prefs_keys::ownedItem(_currentShopItemsIndex, _currentShopItemIndex);
    const int price = priceOf(_currentShopItem.get());
    if (prefs.getInt(ownedKey, 0) == 1 || price < 0) {
        SelectButton();
        return;
    }
    if (coinCount < price) {
        setShown(noMoneyUI.get(), true);
        return;
    }
    const int left = coinCount - price;
    std::vector<std::pair<std::string, int>> changes{{prefs_keys::coin, left}, {ownedKey, 1}};
    addWearing(_currentShopItemsIndex, _currentShopItemIndex, changes);
    // Refused by the store: nothing was bought, so nothing is paid or shown as bought.
    if (!prefs.setMany(changes)) return;
    coinCount = left;
    showCoins();
    announce(menu_texts::kPurchaseSuccess);
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    if (pieceText) setShown(&pieceText->gameObject(), false);
    if (screen < BuyBtn.size() && BuyBtn[screen]) setShown(&BuyBtn[screen]->gameObject(), false);
    if (screen < SelectBtn.size() && SelectBtn[screen]) setShown(&SelectBtn[screen]->gameObject(), true);
    // Worn with the purchase, in the same transaction; what is left is the wearing's banner.
    announce(menu_texts::kSelectSuccess);
}

// The clashing types taken off and the new selection land together, or neither does.
void gameManage_charSelect::SelectButton() {
    if (_currentShopItemsIndex < 0 || _currentShopItemsIndex >= item_compatibility::kTypeCount) return;
    std::vector<std::pair<std::string, int>> changes;
    addWearing(_currentShopItemsIndex, _currentShopItemIndex, changes);
    engine().prefs().setMany(changes);
    announce(menu_texts::kSelectSuccess);
}

// The arrow that calls these also shows the screen it leads to and opens that screen's first type.
void gameManage_charSelect::NextSceenType(int id) {
    if (id >= 1 && size_t(id) <= CharSelect.size()) setShown(CharSelect[size_t(id - 1)].get(), false);
    LastScreenTypeIndex = id + 1 > kScreenCount ? 1 : id + 1;
}

void gameManage_charSelect::PreviousSceenType(int id) {
    if (id >= 1 && size_t(id) <= CharSelect.size()) setShown(CharSelect[size_t(id - 1)].get(), false);
    LastScreenTypeIndex = id - 1 < 1 ? kScreenCount : id - 1;
}

void gameManage_charSelect::GetBackToCharSelect() {
    moveCameraTo(DefaultCamera);
    for (auto& screen : CharSelect)
        setShown(screen.get(), false);
    if (LastScreenTypeIndex < 1 || LastScreenTypeIndex > kScreenCount) LastScreenTypeIndex = 1;
    if (size_t(LastScreenTypeIndex) <= CharSelect.size())
        setShown(CharSelect[size_t(LastScreenTypeIndex - 1)].get(), true);
    const char* first = kFirstCategoryButtons[size_t(LastScreenTypeIndex - 1)];
    if (!pressByName(engine(), first))
        log::warning(std::string("GetBackToCharSelect: the scene has no button ") + first);
}

// --- The parts catalogue ----------------------------------------------------------------------------

void gameManage_charSelect::check() {
    log::info("Check Items");
    PrefsStore& prefs = engine().prefs();
    for (size_t i = 0; i < partsObj.size(); ++i) {
        const int owned = prefs.getInt(prefs_keys::partsItem(int(i)), 0);
        if (owned == 1) setShown(partsObj[i].get(), true);
        if (owned == 0) setShown(partsObj[i].get(), false);
    }
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    const Ref<Button> buy = screen < BuyBtn.size() ? BuyBtn[screen] : Ref<Button>();
    pieceText = componentOf<Text>(buy, "pieceText");
    if (partsNum < 0 || size_t(partsNum) >= partsObj.size()) return;
    setShown(partsObj[size_t(partsNum)].get(), true);
    // The preview's price and icon show on the screen's Buy button, which an owned accessory or the
    // none item hid behind the Select button.
    if (buy) setShown(&buy->gameObject(), true);
    if (screen < SelectBtn.size() && SelectBtn[screen]) setShown(&SelectBtn[screen]->gameObject(), false);
    if (Image* icon = componentOf<Image>(buy, "Image"))
        icon->sprite = size_t(partsNum) < partsIcon.size() ? partsIcon[size_t(partsNum)] : nullptr;
    if (pieceText && size_t(partsNum) < pieceCount.size())
        pieceText->text = std::to_string(pieceCount[size_t(partsNum)]);
    const bool owned = prefs.getInt(prefs_keys::partsItem(partsNum), 0) == 1;
    if (pieceText) setShown(&pieceText->gameObject(), !owned);
    if (Text* label = componentOf<Text>(buy, "Text")) label->text = owned ? "Owned" : "Buy";
}

void gameManage_charSelect::btnNext() {
    if (partsObj.empty()) return;
    partsNum = partsNum + 1 >= int(partsObj.size()) ? 0 : partsNum + 1;
    check();
}

void gameManage_charSelect::btnPrevious() {
    if (partsObj.empty()) return;
    partsNum = partsNum - 1 < 0 ? int(partsObj.size()) - 1 : partsNum - 1;
    check();
}

void gameManage_charSelect::btnBuy() {
    if (partsNum < 0 || size_t(partsNum) >= pieceCount.size()) return;
    PrefsStore& prefs = engine().prefs();
    const std::string key = prefs_keys::partsItem(partsNum);
    if (prefs.getInt(key, 0) == 1) return;
    const int price = pieceCount[size_t(partsNum)];
    if (price < 0) return;
    if (coinCount < price) {
        setShown(noMoneyUI.get(), true);
        return;
    }
    const int left = coinCount - price;
    const std::pair<std::string, int> both[] = {{prefs_keys::coin, left}, {key, 1}};
    if (!prefs.setMany(both)) return;
    coinCount = left;
    showCoins();
    announce(menu_texts::kPurchaseSuccess);
    const size_t screen = size_t(LastScreenTypeIndex - 1);
    const Ref<Button> buy = screen < BuyBtn.size() ? BuyBtn[screen] : Ref<Button>();
    if (pieceText) setShown(&pieceText->gameObject(), false);
    if (Text* label = componentOf<Text>(buy, "Text")) {
        const changelanguage* language = changelanguage::I_.get();
        label->text = language ? std::string(language->slotText(menu_texts::kOwned)) : "Owned";
    }
}

} // namespace game
