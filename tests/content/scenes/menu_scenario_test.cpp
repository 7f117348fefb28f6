// The menu scene played through the real game binary, headless: the game starts in the loading scene,
// which leads to the menu, Play reaches the battle and the battle's menu button comes back to the menu; the
// settings panel's volume and Escape; free coins.
#include "engine/store/prefs_store.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// Every object's path in a dump.
void collectPaths(const nlohmann::json& objects, std::vector<std::string>& out) {
    // Depth first, with a parent listed before its children; an empty children list ends the
    // descent.
    for (const auto& o : objects) {
        out.push_back(o["path"]);
        collectPaths(o["children"], out);
    }
}

// Relies on fieldsOf giving a null value for a component type the object does not have.
bool hasComponent(const nlohmann::json& object, const std::string& type) {
    return !fieldsOf(object, type).is_null();
}

TEST(MenuScenario, TheStartLeadsThroughTheLoadingSceneToTheMenuWhosePlayReachesTheBattleAndBack) {
    TempFolder folder;
    {
        // The inner block closes this store before the game process opens the same file.
        engine::PrefsStore prefs(folder.store());
        const std::vector<std::pair<std::string, int>> values = {{"coin", 1234}, {"CleanUpdated", 1}};
        prefs.setMany(values);
    }
    // No scene is named here, so the run begins where the game itself begins, while the other
    // tests load charSelect in their scripts.
    const auto run = runGame("--prefs " + folder.store() +
                             " --script " RR_TEST_DIR "/scenarios/menu_battle_round_trip.txt");
    ASSERT_EQ(run.status, 0);
    // Fatal, because the lines below index the replies by their order in the script.
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_EQ(run.replies[0]["text"], "Loading...");
    EXPECT_EQ(run.replies[1]["text"], "1.23K");
    EXPECT_TRUE(hasComponent(run.replies[2], "gameManage")) << "Play leads to the battle";
    EXPECT_TRUE(hasComponent(run.replies[3], "gameManage_charSelect"))
        << "the battle's menu button leads back";
    EXPECT_EQ(run.replies[4]["activeInHierarchy"], true);
    // The counter shows the shortened form of 1234 before and after the battle, while the stored
    // value read last is still the full number.
    EXPECT_EQ(run.replies[5]["text"], "1.23K");
    EXPECT_EQ(run.replies[6]["value"], 1234);
}

TEST(MenuScenario, SettingsStoreTheSliderAsAWholeStepAndEscapeClosesThem) {
    TempFolder folder;
    const std::string script = (folder.dir / "settings.txt").string();
    // Only the queries answer: find, text, pref and dump each add a reply, while click, slide,
    // key, load and frames add none. Here that gives five: the slider, the two prefs, then the two
    // panels. The slider is read before the settings are opened, so its 5 is there while the panel
    // is still hidden.
    std::ofstream(script) << "load charSelect\nframes 2\nfind MusicSlider\nclick ShowSettings\nframes 1\n"
                             "slide MusicSlider 7.6\nslide EffectsSlider 2\npref Music\npref Effects\n"
                             "key escape\nframes 2\nfind Settings\nfind Menu\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    EXPECT_EQ(fieldsOf(run.replies[0], "Slider")["value"], 5.0) << "nothing stored shows 5";
    // 7.6 goes to the nearest whole step, and the stored value is that step, not the raw position.
    EXPECT_EQ(run.replies[1]["value"], 8) << "the slider moves in whole steps";
    EXPECT_EQ(run.replies[2]["value"], 2);
    EXPECT_EQ(run.replies[3]["activeSelf"], false);
    EXPECT_EQ(run.replies[4]["activeSelf"], true);
}

TEST(MenuScenario, FreeCoinsGrantTheirAmountAtEachPress) {
    TempFolder folder;
    const std::string script = (folder.dir / "free.txt").string();
    // The two presses come with no frame between them, and both must count: 500 + 100 + 100 = 700.
    // The label is read before the first press.
    std::ofstream(script) << "load charSelect\nframes 2\ntext ShowRewardAD/Text\nclick ShowRewardAD\n"
                             "click ShowRewardAD\nframes 1\npref coin\ntext coinText0\ntext coinText1\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_EQ(run.replies[0]["text"], "+100");
    EXPECT_EQ(run.replies[1]["value"], 700) << "a new player's 500 and two grants";
    EXPECT_EQ(run.replies[2]["text"], "700");
    // coinText1 sits on CharSelect0, which is closed here, so counters on hidden panels must be
    // kept up to date as well.
    EXPECT_EQ(run.replies[3]["text"], "700") << "every counter, the shop's too";
}

TEST(MenuScenario, TheDummyWearsTheStoredAccessories) {
    TempFolder folder;
    {
        engine::PrefsStore prefs(folder.store());
        // "S_" and a type hold the item selected for that type; "type_item" set to 1 marks the
        // item as owned. So type 0 wears its item 2, the Bowler Hat, and type 1 its item 1, the
        // Round Glasses, and both are owned.
        const std::vector<std::pair<std::string, int>> values = {
            {"CleanUpdated", 1}, {"coin", 10}, {"S_0", 2}, {"S_1", 1}, {"0_2", 1}, {"1_1", 1}};
        prefs.setMany(values);
    }
    const std::string script = (folder.dir / "dressed.txt").string();
    std::ofstream(script)
        << "load charSelect\nframes 2\nfind RagDoll/Dummy/Head/HeadPivot/ShopItemsTypes0/Bowler Hat\n"
           "find ShopItemsTypes0/Top Hat\nfind ShopItemsTypes1/Round Glasses\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 3u);
    EXPECT_EQ(run.replies[0]["activeSelf"], true);
    // The Top Hat is item 1 of the same type, so it must stay hidden while item 2 is worn.
    EXPECT_EQ(run.replies[1]["activeSelf"], false);
    EXPECT_EQ(run.replies[2]["activeSelf"], true);
}

TEST(MenuScenario, TheLootChestIsInTheSceneOnlyWhileTheLootBoxPanelIsOpen) {
    TempFolder folder;
    const std::string script = (folder.dir / "chest.txt").string();
    // Four dumps: before opening, open, after Escape, and open again. Each is taken at least one
    // frame after the input before it, so the change has taken effect.
    std::ofstream(script) << "load charSelect\nframes 2\ndump\nclick OpenLootMenu\nframes 1\ndump\n"
                             "key escape\nframes 2\ndump\nclick OpenLootMenu\nframes 1\ndump\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    const std::string lock = "MenuProps/LootChest/LootChest/LidHinge/Lock"; // the lock opens with the lid
    const bool expected[] = {false, true, false, true};
    for (size_t i = 0; i < 4; ++i) {
        std::vector<std::string> paths;
        collectPaths(run.replies[i], paths);
        // Counts instead of just searching: exactly 1 on the second opening shows that the chest
        // comes back and that no earlier copy was left beside it.
        EXPECT_EQ(std::count(paths.begin(), paths.end(), lock), expected[i] ? 1 : 0) << "dump " << i;
    }
}

} // namespace
