// The real game played by keyboard, headless, through the scripts tests/scenarios/keyboard_*.txt: the
// menu to Settings, the music volume and the language, and the rating window that keeps the focus; a
// hat bought in the shop and a "No money!!" window closed by Enter; the battle started from the menu
// and a weapon unlocked and picked; the loot view's Back (its slot pick is a tap: a 3D marker); the
// showcase's arrows. Each `focus` reply says where the focus is at that point.
#include "support/game_run.h"

#include "engine/store/prefs_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;
using nlohmann::json;

GameRun play(const TempFolder& folder, const char* script) {
    return runGame("--prefs " + folder.store() + " --script " RR_TEST_DIR "/scenarios/" + script);
}

// The replies of one kind, in order: `focus` replies (the focused path, marked when its highlight is
// hidden),
// `pref` values, `find` objects' shown flags.
std::vector<std::string> focusPaths(const GameRun& run) {
    std::vector<std::string> paths;
    for (const json& r : run.replies)
        if (r.is_object() && r.contains("focused"))
            paths.push_back((r["focused"].is_null() ? "none" : r["focused"].get<std::string>()) +
                            (r["shown"].get<bool>() ? "" : " (hidden)"));
    return paths;
}
std::vector<json> prefValues(const GameRun& run) {
    std::vector<json> values;
    for (const json& r : run.replies)
        if (r.is_object() && r.contains("key")) values.push_back(r["value"]);
    return values;
}
// The first `find` reply for an object of that name; null when there is none.
json found(const GameRun& run, const std::string& name) {
    for (const json& r : run.replies)
        if (r.is_object() && r.value("name", "") == name) return r;
    return nullptr;
}
std::vector<bool> shownFlags(const GameRun& run) {
    std::vector<bool> flags;
    for (const json& r : run.replies)
        if (r.is_object() && r.contains("activeInHierarchy"))
            flags.push_back(r["activeInHierarchy"].get<bool>());
    return flags;
}

TEST(KeyboardScenario, TheMenuSettingsVolumeLanguageAndRatingWindowByKeysAlone) {
    TempFolder folder;
    const GameRun run = play(folder, "keyboard_menu.txt");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(focusPaths(run), (std::vector<std::string>{
                                   "Canvas/Menu/btnPlay",
                                   "Canvas/Menu/ShowSettings",
                                   "Canvas/Settings/MusicSliderRow/MusicSlider",
                                   "Canvas/Settings/rus",
                                   "Canvas/Menu/ShowSettings", // Escape gives the focus back to the opener
                                   "Canvas/RateWindow/RateApp",
                                   "Canvas/RateWindow/CloseRateWindow", // the arrows never left the window
                                   "Canvas/Menu/OpenRateWindow",
                               }));
    EXPECT_EQ(prefValues(run), (std::vector<json>{nullptr, 3, 6}))
        << "Music: unset (5), two steps down; lang: Russian";
    EXPECT_EQ(shownFlags(run), (std::vector<bool>{true, true, false, true, false}))
        << "Settings, the slider, Settings closed, the rating window, closed";
    const auto title = std::find_if(run.replies.begin(), run.replies.end(),
                                    [](const json& r) { return r.is_object() && r.contains("text"); });
    ASSERT_NE(title, run.replies.end());
    EXPECT_EQ((*title)["text"], "\u043D\u0430\u0441\u0442\u0440\u043E\u0439\u043A\u0438");
    const json slider = found(run, "MusicSlider");
    ASSERT_FALSE(slider.is_null());
    EXPECT_EQ(fieldsOf(slider, "Slider")["value"], 3.0);
}

TEST(KeyboardScenario, AHatIsBoughtAndANoMoneyWindowClosedByKeysAlone) {
    TempFolder folder;
    const GameRun run = play(folder, "keyboard_shop.txt");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(focusPaths(run), (std::vector<std::string>{
                                   "Canvas/Menu/ShowCharSelect",
                                   "Canvas/CharSelect0/btnPickHats", // the screen's declared first
                                   "Canvas/CharSelect0/NextButton",
                                   "Canvas/CharSelect0/BuyButton",
                                   "Canvas/CharSelect0/SelectButton", // in the bought hat's Buy place
                                   "Canvas/noMoneyUI/ClosenoMoneyUI",
                                   "Canvas/noMoneyUI/ClosenoMoneyUI", // left and down stay in the window
                                   "Canvas/CharSelect0/BuyButton",
                               }));
    EXPECT_EQ(prefValues(run), (std::vector<json>{200, 1, 200}))
        << "coins, the hat owned, nothing spent after";
    EXPECT_EQ(shownFlags(run), (std::vector<bool>{true, false})) << "No money!!, then closed by Enter";
}

TEST(KeyboardScenario, TheBattleIsStartedAndAWeaponUnlockedAndPickedByKeysAlone) {
    TempFolder folder;
    engine::PrefsStore(folder.store()).setInt("coin", 800);
    const GameRun run = play(folder, "keyboard_battle.txt");
    ASSERT_EQ(run.status, 0);
    const std::string bow = "Canvas/WeaponsSelector/WeaponCategories0/weapon6/";
    EXPECT_EQ(focusPaths(run), (std::vector<std::string>{
                                   "none (hidden)",              // the battle starts without it
                                   "Canvas/ShowWeaponsSelector", // declared first, not the menu button
                                   "Canvas/WeaponsSelector/ShowList0",
                                   bow + "btnUnlock",
                                   "PopupCanvas/getAtkObjUI/Window/ClosegetAtkObjUI",
                                   bow + "btnAtkObj", // in the veil's place
                                   bow + "btnAtkObj",
                                   "Canvas/ShowWeaponsSelector",
                               }));
    EXPECT_EQ(prefValues(run), std::vector<json>{0}) << "the bow's 800 coins spent";
    const std::vector<bool> flags = shownFlags(run);
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, false}))
        << "selector, message, message closed, the manager, selector closed";
    const json manager = found(run, "gameManage");
    ASSERT_FALSE(manager.is_null());
    EXPECT_EQ(fieldsOf(manager, "control")["objNum"], 6) << "the bow picked";
}

// The showcase gives left and right to its turntable: they turn it and leave the focus alone, while
// up and down step through its buttons in reading order.
TEST(KeyboardScenario, InTheShowcaseLeftAndRightStayTheTurntablesAndUpAndDownStepTheButtons) {
    TempFolder folder;
    const std::string script = (folder.dir / "showcase.txt").string();
    std::ofstream(script) << "load showcase\nframes 2\nkey down\nframes 2\nfocus\nkey down\nframes 2\n"
                             "focus\nkey right\nframes 2\nfocus\nfind Turntable\nkey down\nframes 2\nfocus\n"
                             "key up\nframes 2\nkey up\nframes 2\nfocus\n";
    const GameRun run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(focusPaths(run), (std::vector<std::string>{"Canvas/btnBack", "Canvas/InfoPanels/PrevPanel",
                                                         "Canvas/InfoPanels/PrevPanel",
                                                         "Canvas/InfoPanels/NextPanel", "Canvas/btnBack"}));
    const json turntable = found(run, "Turntable");
    ASSERT_FALSE(turntable.is_null());
    EXPECT_EQ(fieldsOf(turntable, "EpiShowcase")["index"], 1) << "right showed the next exhibit";
}

TEST(KeyboardScenario, ALootBoxIsBoughtOpenedPickedAndLeftByKeysOnly) {
    TempFolder folder;
    engine::PrefsStore(folder.store()).setInt("coin", 2000);
    const GameRun run = play(folder, "keyboard_loot.txt");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(focusPaths(run), (std::vector<std::string>{
                                   "Canvas/Menu/OpenLootMenu",
                                   "Canvas/LootMenu/ChooseLootBox1",
                                   "Canvas/LootBoxChoose/InfoSwitch", // the view's only control until key 1 picks
                                   "Canvas/LootBoxChoose/GetBackToCharSelect",
                                   "Canvas/CharSelect0/btnPickHats",
                               }));
    EXPECT_EQ(prefValues(run), std::vector<json>{0}) << "the basic box bought";
    EXPECT_EQ(shownFlags(run), std::vector<bool>{true}) << "Back led to the shop";
}

} // namespace
