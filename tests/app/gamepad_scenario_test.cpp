// The real game played with a game controller only, headless, through the script's `pad` and `stick`
// (tests/scenarios/gamepad_*.txt): the stick's pointer and A reach the menu's buttons and the battle's
// floor as a finger does; Start, B, the shoulders and the triggers do what the design's screens make
// of them, and nothing where a screen has no use for them.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::shown;
using game_run::TempFolder;

TEST(GamepadScenario, InTheMenuStartOpensTheSettingsADragsTheDummyRoundAndAOnPlayStartsTheBattle) {
    TempFolder folder;
    const auto run =
        runGame("--prefs " + folder.store() + " --script " RR_TEST_DIR "/scenarios/gamepad_menu.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 11u);
    EXPECT_TRUE(shown(run.replies[0])) << "Start opens the settings";
    EXPECT_FALSE(shown(run.replies[1])) << "and closes them";
    EXPECT_TRUE(shown(run.replies[2])) << "Start again";
    EXPECT_FALSE(shown(run.replies[3])) << "B goes back from them, as Escape does";
    EXPECT_TRUE(shown(run.replies[4])) << "to the main menu";
    EXPECT_FALSE(shown(run.replies[5])) << "the loot box panel covers the settings button";
    // The forearm, off the dummy's axis, swings round as the dummy turns under A's drag.
    const auto before = run.replies[6]["position"], after = run.replies[7]["position"];
    EXPECT_GT(std::hypot(after[0].get<double>() - before[0].get<double>(),
                         after[2].get<double>() - before[2].get<double>()),
              0.1)
        << "A held and dragged turns the dummy";
    const auto at = fieldsOf(run.replies[8], "RectTransform")["anchoredPosition"];
    EXPECT_NEAR(at[0].get<double>(), 1093.6, 0.5) << "the stick's pointer, in reference units (pixels here)";
    EXPECT_NEAR(at[1].get<double>(), 628.8, 0.5);
    EXPECT_FALSE(fieldsOf(run.replies[9], "gameManage_charSelect").is_null()) << "moving presses nothing";
    EXPECT_FALSE(fieldsOf(run.replies[10], "gameManage").is_null()) << "A on Play starts the battle";
}

TEST(GamepadScenario, InTheBattleAPlacesAndDragsAWeaponAndTheSelectorAnswersTheButtons) {
    TempFolder folder;
    const auto run =
        runGame("--prefs " + folder.store() + " --script " RR_TEST_DIR "/scenarios/gamepad_battle.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 16u);
    // A held on the floor: the pistol stands where the pointer is, moves with it, fires and earns.
    EXPECT_EQ(run.replies[0]["name"], "Pistol");
    const double placedX = run.replies[0]["position"][0].get<double>();
    const double draggedX = run.replies[1]["position"][0].get<double>();
    EXPECT_GT(std::abs(draggedX - placedX), 0.3) << "dragged while A holds it";
    EXPECT_EQ(run.replies[1]["position"][2], run.replies[0]["position"][2]) << "sideways only";
    EXPECT_TRUE(fieldsOf(run.replies[1], "Rigidbody")["isKinematic"].get<bool>()) << "still held";
    EXPECT_GT(fieldsOf(run.replies[2], "gameManage")["coinCount"].get<int>(), 0) << "its hits earn coins";
    EXPECT_TRUE(fieldsOf(run.replies[3], "gun")["overDO"].get<bool>()) << "A let go: the gun is released";
    EXPECT_FALSE(fieldsOf(run.replies[3], "Rigidbody")["isKinematic"].get<bool>()) << "and drops";

    EXPECT_TRUE(shown(run.replies[4])) << "Start opens the weapon selector";
    EXPECT_TRUE(shown(run.replies[5])) << "the right shoulder shows the guns";
    EXPECT_TRUE(shown(run.replies[6])) << "and marks their tab";
    EXPECT_TRUE(shown(run.replies[7])) << "the 12th gun, on the first page";
    EXPECT_FALSE(shown(run.replies[8])) << "the 13th, not yet";
    EXPECT_FALSE(shown(run.replies[9])) << "the right trigger: the second page";
    EXPECT_TRUE(shown(run.replies[10]));
    EXPECT_TRUE(shown(run.replies[11])) << "the left trigger: the first page again";
    EXPECT_TRUE(shown(run.replies[12])) << "the left shoulder twice: round to the last list";
    EXPECT_FALSE(shown(run.replies[13])) << "B closes the selector";
    EXPECT_TRUE(shown(run.replies[14])) << "whose open button is back";
    EXPECT_FALSE(fieldsOf(run.replies[15], "gameManage_charSelect").is_null()) << "B again: the menu";
}

// The d-pad arrives as the arrow keys, so it moves the keyboard focus: the first press shows it on
// Play, the next moves it up the column; the stick's pointer then hides it, as a mouse does.
TEST(GamepadScenario, TheDpadMovesTheKeyboardFocusAndTheSticksPointerHidesIt) {
    TempFolder folder;
    const std::string script = (folder.dir / "focus.txt").string();
    std::ofstream(script) << "load charSelect\nframes 2\n"
                             "pad dpup down\nframes 1\npad dpup up\nframes 2\nfocus\n"
                             "pad dpup down\nframes 1\npad dpup up\nframes 2\nfocus\n"
                             "stick 0.5 0\nframes 3\nstick 0 0\nframes 2\nfocus\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 3u);
    EXPECT_EQ(run.replies[0], (nlohmann::json{{"focused", "Canvas/Menu/btnPlay"}, {"shown", true}}));
    EXPECT_EQ(run.replies[1], (nlohmann::json{{"focused", "Canvas/Menu/OpenShowcase"}, {"shown", true}}));
    EXPECT_EQ(run.replies[2]["shown"], false);
}

// The shoulders and the triggers on screens without lists or pages: nothing changes and nothing is
// logged, compared with the same run without them.
TEST(GamepadScenario, ShouldersAndTriggersDoNothingWhereThereIsNothingToSwitch) {
    TempFolder folder;
    auto script = [&](bool withPad) {
        std::string s = "load charSelect\nframes 2\n";
        const std::string presses =
            "pad leftshoulder down\nframes 1\npad leftshoulder up\npad rightshoulder down\nframes 1\n"
            "pad rightshoulder up\npad lefttrigger down\nframes 1\npad lefttrigger up\n"
            "pad righttrigger down\nframes 1\npad righttrigger up\nframes 2\n";
        const std::string rest = withPad ? presses : "frames 6\n";
        s += rest + "dump\nload showcase\nframes 2\n" + rest + "dump\n";
        const std::string path = (folder.dir / (withPad ? "pad.txt" : "plain.txt")).string();
        std::ofstream(path) << s;
        return path;
    };
    const std::string padErr = (folder.dir / "pad.err").string();
    const std::string plainErr = (folder.dir / "plain.err").string();
    const auto pad = runGame("--prefs " + folder.store() + " --script " + script(true), "", padErr);
    const auto plain = runGame(
        "--prefs " + (folder.dir / "plain.sqlite").string() + " --script " + script(false), "", plainErr);
    ASSERT_EQ(pad.status, 0);
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(pad.replies.size(), 2u);
    ASSERT_EQ(plain.replies.size(), 2u);
    EXPECT_EQ(pad.replies[0], plain.replies[0]) << "the menu";
    EXPECT_EQ(pad.replies[1], plain.replies[1]) << "the showcase";
    auto text = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(padErr), text(plainErr));
}

} // namespace
