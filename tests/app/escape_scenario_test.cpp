// Escape in the real game, headless: in the battle it closes the top window first (a message over the
// weapon selector, then the selector) and only then leads back to the menu; in the menu it closes one
// panel a press, the top one first, and leaves the main menu alone.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::shown;
using game_run::TempFolder;

TEST(EscapeScenario, InTheBattleTheMessageThenTheSelectorCloseBeforeEscapeLeadsToTheMenu) {
    TempFolder folder;
    const std::string script = (folder.dir / "battle.txt").string();
    // No coins: the revolver's unlock shows "No money!!" over the open selector.
    std::ofstream(script)
        << "load game\nwait 0.6\nclick ShowWeaponsSelector\nclick ShowList1\n"
           "click weapon1/btnUnlock\nframes 1\nfind noMoneyUI\nfind WeaponsSelector\n"
           "key escape\nframes 2\nfind noMoneyUI\nfind WeaponsSelector\n"
           "key escape\nframes 2\nfind WeaponsSelector\nfind ShowWeaponsSelector\nfind gameManage\n"
           "key escape\nframes 3\nfind gameManage\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 8u);
    EXPECT_TRUE(shown(run.replies[0])) << "noMoneyUI";
    EXPECT_TRUE(shown(run.replies[1])) << "the selector under it";
    EXPECT_FALSE(shown(run.replies[2])) << "the first Escape closes the message";
    EXPECT_TRUE(shown(run.replies[3])) << "and only the message";
    EXPECT_FALSE(shown(run.replies[4])) << "the second closes the selector";
    EXPECT_TRUE(shown(run.replies[5])) << "whose open button is back";
    EXPECT_FALSE(fieldsOf(run.replies[6], "gameManage").is_null()) << "still in the battle";
    EXPECT_FALSE(fieldsOf(run.replies[7], "gameManage_charSelect").is_null())
        << "the third leads to the menu";
}

TEST(EscapeScenario, InTheMenuEachPressClosesTheTopPanelOnly) {
    TempFolder folder;
    const std::string script = (folder.dir / "menu.txt").string();
    std::ofstream(script)
        << "load charSelect\nframes 2\nclick ShowSettings\nframes 1\nkey escape\nframes 2\n"
           "find Settings\nfind Menu\n"
           "click OpenLootMenu\nclick OpenRateWindow\nframes 1\nkey escape\nframes 2\n"
           "find RateWindow\nfind LootMenu\nkey escape\nframes 2\nfind LootMenu\n"
           "click ShowCharSelect\nframes 1\nfind CharSelect0\nkey escape\nframes 2\n"
           "find CharSelect0\nfind Menu\nkey escape\nframes 2\nfind Menu\nfind gameManage\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 10u);
    EXPECT_FALSE(shown(run.replies[0])) << "Settings closed";
    EXPECT_TRUE(shown(run.replies[1])) << "back on the main menu";
    EXPECT_FALSE(shown(run.replies[2])) << "the rating window, on top, closes first";
    EXPECT_TRUE(shown(run.replies[3])) << "the loot box panel under it stays";
    EXPECT_FALSE(shown(run.replies[4])) << "then the loot box panel";
    EXPECT_TRUE(shown(run.replies[5])) << "the shop's first screen";
    EXPECT_FALSE(shown(run.replies[6])) << "closes too";
    EXPECT_TRUE(shown(run.replies[7]));
    EXPECT_TRUE(shown(run.replies[8])) << "Escape on the main menu alone changes nothing";
    EXPECT_FALSE(fieldsOf(run.replies[9], "gameManage_charSelect").is_null());
}

} // namespace
