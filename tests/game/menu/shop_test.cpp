// The shop's purchases on a small menu, where the real scene cannot reach: Buy pressed on an owned
// accessory or on the none item, a purchase the store refuses, and the parts catalogue (its display,
// its purchase, and stored values other than 0 and 1).
#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/shop_item.h"
#include "game/services/free_coin.h"
#include "support/fresh_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

using namespace engine;
using game::gameManage_charSelect;

namespace {

constexpr int kPrices[] = {-1, 100, 200};

class Shop : public ::testing::Test {
protected:
    test_support::FreshFolder folder{"rr-shop"};
    Engine engine;
    gameManage_charSelect* manager = nullptr;
    GameObject* noMoney = nullptr;

    std::string storePath() const { return (folder.path() / "prefs.sqlite").string(); }

    void SetUp() override {
        engine.setPrefs(std::make_unique<PrefsStore>(storePath()));
        manager = engine.createObject("gameManage")->addComponent<gameManage_charSelect>();
        GameObject* dummy = engine.createObject("RagDoll");
        for (int t = 0; t < 18; ++t) {
            GameObject* list = engine.createObject("ShopItemsTypes" + std::to_string(t), dummy);
            for (int price : kPrices)
                engine.createObject("item" + std::to_string(price), list)
                    ->addComponent<game::ShopItem>()
                    ->Price = price;
            manager->ShopItemsTypes.emplace_back(&list->transform());
        }
        for (int s = 0; s < 3; ++s) {
            GameObject* screen = engine.createObject("CharSelect" + std::to_string(s));
            manager->CharSelect.emplace_back(screen);
            GameObject* buy = engine.createObject("BuyButton", screen);
            for (const char* child : {"pieceText", "Text"})
                engine.createObject(child, buy)->addComponent<Text>();
            engine.createObject("Image", buy)->addComponent<Image>();
            manager->BuyBtn.emplace_back(buy->addComponent<Button>());
            manager->SelectBtn.emplace_back(
                engine.createObject("SelectButton", screen)->addComponent<Button>());
        }
        noMoney = engine.createObject("noMoneyUI");
        noMoney->setActive(false);
        manager->noMoneyUI = noMoney;
        for (int i = 0; i < 3; ++i) {
            manager->partsObj.emplace_back(engine.createObject("partsObj" + std::to_string(i)));
            manager->partsIcon.push_back(std::make_shared<Sprite>("part" + std::to_string(i)));
            manager->pieceCount.push_back(100 * (i + 1));
        }
        engine.prefs().setInt("CleanUpdated", 1);
        engine.prefs().setInt("coin", 150);
        engine.frame(1.0 / 60.0);
        manager->ShowCharSelect(); // no "btnPickHats" here: open the first screen's type by hand
        manager->SelectShopItems(0);
    }
    int stored(const std::string& key) { return engine.prefs().getInt(key, -100); }
    GameObject& buyButton() { return manager->BuyBtn[0]->gameObject(); }
    Text& buyChild(const char* name) { return *buyButton().findChild(name)->getComponent<Text>(); }
};

TEST_F(Shop, BuyOnAnOwnedAccessoryOrTheNoneItemWearsItForNothing) {
    // The none item: never for sale, worn at once.
    manager->BuyButton();
    EXPECT_EQ(stored("coin"), 150);
    EXPECT_EQ(stored("0_0"), -100) << "the none item is never owned";
    EXPECT_EQ(stored("S_0"), 0);

    engine.prefs().setInt("0_2", 1);
    manager->NextButton();
    manager->NextButton(); // item 2 costs 200, more than the 150 coins, but is owned
    manager->BuyButton();
    EXPECT_EQ(manager->coinCount, 150);
    EXPECT_EQ(stored("coin"), 150);
    EXPECT_EQ(stored("S_0"), 2);
    EXPECT_FALSE(noMoney->activeSelf());
}

// The store refuses the write of the owned flag (a full disk, a lock): nothing is paid, owned or worn,
// and the Buy button still offers the accessory.
TEST_F(Shop, APurchaseTheStoreRefusesBuysNothing) {
    engine.prefs().setInt("S_13", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '0_1' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    manager->NextButton();
    manager->BuyButton();
    EXPECT_EQ(manager->coinCount, 150);
    EXPECT_EQ(stored("coin"), 150);
    EXPECT_EQ(stored("0_1"), -100);
    EXPECT_EQ(stored("S_0"), -100);
    EXPECT_EQ(stored("S_13"), 1);
    EXPECT_TRUE(buyButton().activeSelf());
}

// The screen arrows wrap round the three screens, and the way back from the loot view opens the
// screen last left (after a box, the box's) on its first type, through its first category button.
TEST_F(Shop, ScreensWrapAndTheWayBackOpensTheLastScreenOnItsFirstType) {
    GameObject* bigHats = engine.createObject("btnPickBighats", manager->CharSelect[1].get());
    bigHats->addComponent<Button>()->onClick.add(*manager, "SelectShopItems", 6);
    auto shownScreen = [&] {
        int shown = 0;
        for (int s = 0; s < 3; ++s)
            if (manager->CharSelect[size_t(s)]->activeSelf()) shown = shown * 10 + s + 1;
        return shown;
    };
    manager->PreviousSceenType(1);
    manager->GetBackToCharSelect();
    EXPECT_EQ(shownScreen(), 3) << "back from the first is the third";
    manager->NextSceenType(3);
    EXPECT_EQ(shownScreen(), 0) << "the arrow's operation hides the screen it leaves";
    manager->GetBackToCharSelect();
    EXPECT_EQ(shownScreen(), 1) << "on from the third is the first";
    manager->NextSceenType(1);
    manager->GetBackToCharSelect();
    EXPECT_EQ(shownScreen(), 2);
    EXPECT_EQ(manager->currentShopItemsIndex(), 6) << "opened on its first type by its button";
    EXPECT_TRUE(manager->isCameraMoving());
}

TEST_F(Shop, ThePartsCatalogueShowsItsPartOnTheBuyButtonAndSellsIt) {
    // Stored values other than 0 and 1 leave a part's object as the scene had it.
    engine.prefs().setInt("parts1", -1);
    engine.prefs().setInt("parts2", 2);
    manager->partsObj[1]->setActive(true);
    manager->partsObj[2]->setActive(false);
    manager->btnNext(); // part 1, 200 coins
    EXPECT_EQ(manager->currentPart(), 1);
    EXPECT_TRUE(manager->partsObj[1]->activeSelf()) << "the preview";
    EXPECT_FALSE(manager->partsObj[2]->activeSelf());
    EXPECT_TRUE(buyButton().activeSelf());
    EXPECT_EQ(buyChild("pieceText").text, "200");
    EXPECT_EQ(buyChild("Text").text, "Buy");
    EXPECT_EQ(buyButton().findChild("Image")->getComponent<Image>()->sprite, manager->partsIcon[1]);

    manager->btnBuy();
    EXPECT_TRUE(noMoney->activeSelf()) << "150 coins do not pay 200";
    EXPECT_EQ(stored("parts1"), -1);

    manager->btnPrevious(); // part 0, 100 coins
    manager->btnPrevious(); // round to the last, part 2
    EXPECT_EQ(manager->currentPart(), 2);
    manager->btnNext(); // round to the first, part 0
    manager->btnBuy();
    EXPECT_EQ(manager->coinCount, 50);
    EXPECT_EQ(stored("coin"), 50);
    EXPECT_EQ(stored("parts0"), 1);
    EXPECT_FALSE(buyChild("pieceText").gameObject().activeSelf());
    manager->btnBuy();
    EXPECT_EQ(stored("coin"), 50) << "an owned part is not sold twice";
    manager->check();
    EXPECT_EQ(buyChild("Text").text, "Owned");
}

} // namespace
