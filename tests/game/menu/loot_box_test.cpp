// Buying and opening a loot box in a small built menu: the banner for what a box gave comes once per
// new accessory when the box reveals it, never for one owned before or drawn a second time, and a
// purchase the store refuses takes no coins and opens nothing.
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/light.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/loot_box_fx.h"
#include "game/menu/loot_draw.h"
#include "game/services/free_coin.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string>

using namespace engine;
using game::gameManage_charSelect;
using game::Loot_Box_FX;
using game::loot_draw::LootItem;

namespace {

constexpr int kItems = 7; // the none item and six, as the shipped lists
constexpr double kDt = 1.0 / 60.0;

// Counts the banner's showings: each announcement switches its object off and on again.
class Showings final : public Component {
    ENGINE_COMPONENT(Showings)
public:
    int count = 0;
    void onEnable() override { ++count; }
};

class LootBox : public ::testing::Test {
protected:
    Engine engine;
    gameManage_charSelect* manager = nullptr;
    Loot_Box_FX* fx = nullptr;
    Showings* banners = nullptr;

    void SetUp() override {
        engine.setFixedDeltaTime(kDt);
        engine.prefs().setInt("CleanUpdated", 1);
        GameObject* managerObject = engine.createObject("gameManage");
        managerObject->setTag("gameManage");
        manager = managerObject->addComponent<gameManage_charSelect>();
        GameObject* holder = engine.createObject("ShopItems");
        for (int t = 0; t < 18; ++t) {
            GameObject* list = engine.createObject("ShopItemsTypes" + std::to_string(t), holder);
            for (int i = 0; i < kItems; ++i)
                engine.createObject("item" + std::to_string(i), list);
            manager->ShopItemsTypes.emplace_back(&list->transform());
        }
        GameObject* banner = engine.createObject("succesText");
        manager->succesText = banner->addComponent<Text>();
        banners = banner->addComponent<Showings>();
        manager->LootMenu = engine.createObject("LootMenu");

        GameObject* root = engine.createObject("Loot_Box_FX");
        fx = root->addComponent<Loot_Box_FX>();
        fx->GameManager = managerObject;
        fx->LootBoxChoose = engine.createObject("LootBoxChoose");
        fx->LootBoxChoose->setActive(false);
        GameObject* items = engine.createObject("Items", root);
        for (int slot = 1; slot <= 3; ++slot) {
            GameObject* s = engine.createObject("Slot" + std::to_string(slot), items);
            for (const char* tier : {"Basic", "Advanced", "Unique"}) {
                GameObject* t = engine.createObject(tier, s);
                for (int g = 0; g < 5; ++g) {
                    GameObject* group = engine.createObject("group" + std::to_string(g), t);
                    for (int i = 0; i < kItems; ++i)
                        engine.createObject("item" + std::to_string(i), group)->setActive(false);
                }
            }
        }
        fx->Items = items;
        fx->insideLight = engine.createObject("insideLight", root)->addComponent<Light>();
        fx->insideLight->intensity = 0.0f;
        fx->SelectButton3D.emplace_back(engine.createObject("SelectButton3D0", items->findChild("Slot1")));
        engine.frame(kDt);
    }

    // The three draws a box makes with the generator in its state now.
    std::array<LootItem, 3> drawsOf(int box) {
        Random copy = engine.random();
        std::array<int, 18> counts{};
        counts.fill(kItems);
        std::array<LootItem, 3> drawn;
        for (LootItem& d : drawn)
            d = game::loot_draw::drawSlot(box, copy, counts);
        return drawn;
    }

    void seconds(double s) {
        for (int i = 0; i < int(s / kDt + 0.5); ++i)
            engine.frame(kDt);
    }
    int stored(const LootItem& d) {
        return engine.prefs().getInt(game::prefs_keys::ownedItem(d.type, d.item), 0);
    }
};

// A seed whose basic box draws one accessory twice and a third one: the pair is announced once, the
// third not at all when it was owned before, and only as the box reveals them.
TEST_F(LootBox, OnlyNewAccessoriesAreAnnouncedOnceEachWhenTheBoxRevealsThem) {
    std::array<LootItem, 3> drawn;
    for (uint64_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 1000u) << "no seed draws a duplicate";
        engine.random().setSeed(seed);
        drawn = drawsOf(1);
        if (drawn[0] == drawn[1] && !(drawn[2] == drawn[0])) break;
    }
    engine.prefs().setInt(game::prefs_keys::ownedItem(drawn[2].type, drawn[2].item), 1);
    manager->coinCount = 2000;
    const int before = banners->count;

    manager->ChooseLootBox(1);
    EXPECT_EQ(manager->coinCount, 0);
    EXPECT_EQ(stored(drawn[0]), 1) << "owned from the purchase on";
    seconds(2.8);
    EXPECT_EQ(banners->count, before) << "nothing announced before the last slot shows";
    seconds(0.1);
    EXPECT_EQ(banners->count, before + 1);
    seconds(1.0);
    EXPECT_EQ(banners->count, before + 1);
    EXPECT_EQ(fx->lootIndex(1), std::make_pair(drawn[1].type, drawn[1].item));
}

// The view left halfway through the light's fade: the opening stops there, dark, and announces
// nothing later; what the box gave is owned all the same.
TEST_F(LootBox, HidingTheDrawMidOpeningEndsTheOpening) {
    manager->coinCount = 10000;
    const std::array<LootItem, 3> drawn = drawsOf(2);
    const int before = banners->count;
    manager->ChooseLootBox(2);
    seconds(2.5);
    EXPECT_GT(fx->insideLight->intensity, 0.0f);
    fx->HideRandomizedItems();
    EXPECT_EQ(fx->insideLight->intensity, 0.0f);
    seconds(3.0);
    EXPECT_EQ(fx->insideLight->intensity, 0.0f);
    EXPECT_EQ(banners->count, before);
    EXPECT_FALSE(fx->SelectButton3D[0]->activeSelf());
    for (const LootItem& d : drawn)
        EXPECT_EQ(stored(d), 1);
}

// Handed an accessory outside a purchase, the award stores it and announces it, once.
TEST_F(LootBox, AnAwardOutsideAPurchaseStoresTheAccessoryOnce) {
    const int before = banners->count;
    manager->LootingButton({7, 3});
    EXPECT_EQ(engine.prefs().getInt("7_3"), 1);
    EXPECT_EQ(banners->count, before + 1);
    manager->LootingButton({7, 3});
    EXPECT_EQ(banners->count, before + 1);
}

TEST_F(LootBox, APurchaseTheStoreRefusesTakesNoCoinsAndOpensNothing) {
    engine.prefs().setInt("coin", 10000);
    manager->coinCount = 10000;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine.prefs().path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'coin' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::array<LootItem, 3> drawn = drawsOf(2);
    manager->LootMenu->setActive(true); // the box panel is open

    manager->ChooseLootBox(2);
    EXPECT_EQ(manager->coinCount, 10000);
    EXPECT_EQ(engine.prefs().getInt("coin"), 10000);
    for (const LootItem& d : drawn)
        EXPECT_EQ(stored(d), 0);
    EXPECT_TRUE(manager->LootMenu->activeSelf());
    EXPECT_FALSE(fx->LootBoxChoose->activeSelf());
    EXPECT_EQ(manager->lastScreenTypeIndex(), 2);
}

} // namespace
