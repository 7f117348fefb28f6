// The compatibility rules on a small menu: the write pass clears the clashing selections, the display
// pass hides the clashing accessories and shows the type's own worn one, and wearing a given
// accessory stores it with the clashing ones taken off in one go.
#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"
#include "game/core/prefs_keys.h"
#include "game/menu/game_manage_char_select.h"
#include "game/menu/item_compatibility.h"
#include "game/services/free_coin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace engine;
using game::gameManage_charSelect;
namespace compat = game::item_compatibility;

namespace {

constexpr int kItems = 3;

class Compatibility : public ::testing::Test {
protected:
    Engine engine;
    gameManage_charSelect* manager = nullptr;

    void SetUp() override {
        GameObject* dummy = engine.createObject("RagDoll");
        manager = engine.createObject("gameManage")->addComponent<gameManage_charSelect>();
        for (int t = 0; t < compat::kTypeCount; ++t) {
            GameObject* list = engine.createObject("ShopItemsTypes" + std::to_string(t), dummy);
            for (int i = 0; i < kItems; ++i)
                engine.createObject("item" + std::to_string(i), list);
            manager->ShopItemsTypes.emplace_back(&list->transform());
        }
    }
    int selection(int type) { return engine.prefs().getInt(game::prefs_keys::selectedItem(type), -1); }
    void wear(std::map<int, int> worn) {
        for (auto [type, item] : worn) {
            engine.prefs().setInt(game::prefs_keys::selectedItem(type), item);
            gameManage_charSelect::ShowSelectedItem(*manager->ShopItemsTypes[size_t(type)], item);
        }
    }
    bool shows(int type, int item) {
        return manager->ShopItemsTypes[size_t(type)]->child(size_t(item))->gameObject().activeSelf();
    }
};

// Each kind of type against everything worn at once: what wearing it takes off, and what opening it
// hides. Types 1 (glasses), 2 (collars), 6 (a head group type) and 13 (a mask group type) are worn
// with item 1, so each row shows what stays and what goes.
TEST_F(Compatibility, EachKindOfTypeTakesOffAndHidesItsClashingTypes) {
    struct Row {
        int type;
        std::vector<int> cleared; // of the worn 1, 2, 6 and 13 (and `type` itself, before the caller stores it)
    };
    const Row rows[] = {
        {0, {6, 13}},      // a hat: every other head and mask type
        {6, {6, 13}},      // a big hat
        {17, {6, 13}},     // historical hats
        {13, {1, 6, 13}},  // a helmet: glasses too
        {12, {1, 6, 13}},  // a ritual mask
        {1, {13}},         // glasses: masks and helmets only
        {2, {}},           // collars: nothing
        {4, {}},           // flags: nothing
        {18, {}},          // no such type: nothing
    };
    const int worn[] = {1, 2, 6, 13};
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        engine.prefs().deleteAll();
        wear({{1, 1}, {2, 1}, {6, 1}, {13, 1}});
        manager->CheckDependency(row.type, false);
        for (int t : worn) {
            const bool clashes = std::find(row.cleared.begin(), row.cleared.end(), t) != row.cleared.end();
            EXPECT_EQ(shows(t, 1), !clashes || t == row.type) << "type " << t << " shown";
            EXPECT_EQ(selection(t), 1) << "the display pass stores nothing";
        }
        manager->CheckDependency(row.type, true);
        for (int t : worn) {
            const bool clashes = std::find(row.cleared.begin(), row.cleared.end(), t) != row.cleared.end();
            EXPECT_EQ(selection(t), clashes ? -1 : 1) << "type " << t << " selection";
        }
    }
}

// The rule table as the groups define it: the head group is exactly 0x30FE1 and, with the masks, the
// whole head; free types clash with nothing.
TEST(CompatibilityRules, GroupsAndPasses) {
    for (int t = 0; t < compat::kTypeCount; ++t) {
        SCOPED_TRACE(t);
        const compat::Rule r = compat::ruleFor(t);
        const bool head = (0x30FE1 >> t) & 1, mask = t >= 12 && t <= 15;
        if (head || mask) {
            EXPECT_EQ(r.takesOff & 0x3FFE1u, 0x3FFE1u) << "every head and mask type";
            EXPECT_EQ(compat::has(r.takesOff, compat::kGlasses), mask);
            EXPECT_FALSE(compat::has(r.hides, t)) << "opening a type never hides its own";
            EXPECT_EQ(r.hides | (1u << t), r.takesOff);
        } else if (t == compat::kGlasses) {
            EXPECT_EQ(r.takesOff, 0xF000u);
            EXPECT_EQ(r.hides, 0xF000u);
        } else {
            EXPECT_EQ(r.takesOff, 0u);
            EXPECT_EQ(r.hides, 0u);
            EXPECT_FALSE(r.reshowsOwn);
        }
    }
}

// Opening a type shows its own worn accessory again, after another type's display pass hid it; a
// free type re-shows nothing and hides nothing.
TEST_F(Compatibility, TheDisplayPassShowsTheTypesOwnWornAccessory) {
    wear({{6, 2}, {3, 1}});
    manager->HideItems(6);
    ASSERT_FALSE(shows(6, 2));
    manager->CheckDependency(6, false);
    EXPECT_TRUE(shows(6, 2));
    manager->HideItems(3);
    manager->CheckDependency(3, false);
    EXPECT_FALSE(shows(3, 1)) << "a free type's own accessory is not shown again";
}

// Wearing a looted mask while glasses and a hat are worn: they come off, the mask stays, and the
// none item of a head type still takes the others off.
TEST_F(Compatibility, WearingAGivenAccessoryStoresItWithTheClashesTakenOff) {
    wear({{1, 2}, {0, 1}, {2, 1}});
    manager->SelectButton(14, 2);
    EXPECT_EQ(selection(14), 2);
    EXPECT_EQ(selection(1), -1);
    EXPECT_EQ(selection(0), -1);
    EXPECT_EQ(selection(2), 1);
    EXPECT_EQ(manager->currentShopItemsIndex(), 14);
    EXPECT_EQ(manager->currentShopItemIndex(), 2);

    manager->SelectButton(7, 0);
    EXPECT_EQ(selection(7), 0);
    EXPECT_EQ(selection(14), -1);
    EXPECT_EQ(selection(2), 1);
}

} // namespace
