// Free coins: the button labels, every press granting again on top of the stored total (also when
// there is none), the sum that stops at the store's limit, and the battle manager's count.
#include "support/battle_fixture.h"

#include "engine/core/engine.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/battle/game_manage.h"
#include "game/menu/game_manage_char_select.h"
#include "game/services/free_coin.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace engine;
using game::freeCoin;

namespace {

// The menu's "gameManage" object without a manager on it: two coin labels, two buttons with their
// amount labels and a third button without one.
class FreeCoins : public ::testing::Test {
protected:
    void build(int count, std::optional<int> stored) {
        if (stored) engine.prefs().setInt("coin", *stored);
        GameObject* holder = engine.createObject("gameManage");
        holder->setTag("gameManage");
        coins = holder->addComponent<freeCoin>();
        coins->freeCoinCount = count;
        for (const char* name : {"coinText0", "coinText1"})
            coins->coinText.push_back(label(name));
        coins->coinText.push_back(nullptr); // empty entries are skipped
        for (int i = 0; i < 3; ++i)
            coins->freeCoinBtn.push_back(engine.createObject("FreeCoinButton" + std::to_string(i)));
        coins->freeCoinText = {label("FreeCoinText0"), label("FreeCoinText1")};
        engine.frame(1.0 / 60.0);
    }
    Text* label(const std::string& name) {
        Text* t = engine.createObject(name)->addComponent<Text>();
        t->text = "-";
        return t;
    }
    std::string text(const char* name) { return engine.find(name)->getComponent<Text>()->text; }
    int press() {
        coins->call("ShowRewardAD");
        return engine.prefs().getInt("coin", INT_MIN);
    }

    Engine engine;
    freeCoin* coins = nullptr;
};

TEST_F(FreeCoins, EachButtonShowsThePlusAndTheAmount) {
    build(100, 500);
    EXPECT_EQ(text("FreeCoinText0"), "+100");
    EXPECT_EQ(text("FreeCoinText1"), "+100");
    EXPECT_EQ(text("coinText0"), "-"); // the coin labels wait for a press
}

TEST_F(FreeCoins, ANothingGrantShowsPlusZeroAndKeepsTheTotal) {
    build(0, 500);
    EXPECT_EQ(text("FreeCoinText0"), "+0");
    EXPECT_EQ(press(), 500);
}

TEST_F(FreeCoins, EveryPressGrantsAgainAndWritesThePlainTotal) {
    build(100, 1500);
    EXPECT_EQ(press(), 1600);
    EXPECT_EQ(text("coinText0"), "1600"); // plain digits, not the short "1.6K"
    EXPECT_EQ(text("coinText1"), "1600");
    EXPECT_EQ(press(), 1700);
    EXPECT_EQ(text("coinText1"), "1700");
}

TEST_F(FreeCoins, WithNoStoredTotalTheFirstPressStoresTheAmount) {
    build(100, std::nullopt);
    EXPECT_EQ(press(), 100);
    EXPECT_EQ(press(), 200);
}

TEST_F(FreeCoins, TheTotalStopsAtTheLimitInsteadOfWrapping) {
    build(100, INT_MAX - 30);
    EXPECT_EQ(press(), INT_MAX);
    EXPECT_EQ(text("coinText0"), "2147483647");
    EXPECT_EQ(press(), INT_MAX);
}

TEST_F(FreeCoins, ThePressSetsTheMenuManagersCount) {
    build(100, 500);
    GameObject* holder = engine.find("gameManage");
    auto* menu = holder->addComponent<game::gameManage_charSelect>();
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(press(), 600);
    EXPECT_EQ(menu->coinCount, 600);
}

class FreeCoinsInBattle : public test_support::BattleFixture {};

TEST_F(FreeCoinsInBattle, ThePressSetsTheBattleManagersCount) {
    prefs().setInt("coin", 500);
    loadBattle();
    frames(1);
    GameObject* managerObject = engine.findWithTag("gameManage");
    ASSERT_NE(managerObject, nullptr);
    auto* coins = managerObject->addComponent<freeCoin>();
    coins->freeCoinCount = 100;
    frames(1);
    coins->call("ShowRewardAD");
    EXPECT_EQ(prefs().getInt("coin"), 600);
    EXPECT_EQ(managerObject->getComponent<game::gameManage>()->coinCount, 600);
}

} // namespace
