// The interface size in the real game, headless: "Large" picked in the settings is stored as 2 and
// shows at once; the next start comes up large from its loading screen on, with the pick marked in the
// settings, and so does the battle; "Small" afterwards shrinks it at once, and the settings' reset
// brings back the normal size with the key.
#include "support/game_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;

// Pixels per reference unit of the canvas in a `find` reply; the headless screen is 1280 × 720, where
// the normal size is 1.
double scaleOf(const nlohmann::json& canvas) {
    return fieldsOf(canvas, "Canvas")["scaleFactor"].get<double>();
}

int fontStyleOf(const nlohmann::json& label) {
    return fieldsOf(label, "Text")["fontStyle"].get<int>();
}

TEST(UiScaleScenario, LargeIsStoredShownAtOnceAndAtTheNextStartAndInTheBattle) {
    TempFolder folder;
    const std::string first = (folder.dir / "first.txt").string();
    std::ofstream(first) << "wait 1\nclick ShowSettings\nframes 1\nfind Canvas\nclick SetUiScale2\n"
                            "find Canvas\npref UiScale\nclick Settings/ShowMenu\nclick btnPlay\nframes 2\n"
                            "find Canvas\n";
    GameRun run = runGame("--prefs " + folder.store() + " --script " + first);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_DOUBLE_EQ(scaleOf(run.replies[0]), 1.0) << "normal on a first start";
    EXPECT_NEAR(scaleOf(run.replies[1]), 1.25, 1e-6) << "large in the frame of the click";
    EXPECT_EQ(run.replies[2]["value"], 2);
    EXPECT_NEAR(scaleOf(run.replies[3]), 1.25, 1e-6) << "the battle";

    // The next start, from its first scene (the loading screen) on; then back to small.
    const std::string second = (folder.dir / "second.txt").string();
    std::ofstream(second) << "find Canvas\nwait 1\nfind Canvas\nclick ShowSettings\nframes 1\n"
                             "find SetUiScale2/Text\nfind SetUiScale1/Text\nclick SetUiScale0\nfind Canvas\n"
                             "pref UiScale\nfind SetUiScale0/Text\nfind SetUiScale2/Text\n"
                             "click SetUiScale2\nclick DeleteAllPrefs\nfind Canvas\npref UiScale\n"
                             "find SetUiScale1/Text\n";
    run = runGame("--prefs " + folder.store() + " --script " + second);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 11u);
    EXPECT_NEAR(scaleOf(run.replies[0]), 1.25, 1e-6) << "the loading screen";
    EXPECT_NEAR(scaleOf(run.replies[1]), 1.25, 1e-6) << "the menu";
    EXPECT_NE(fontStyleOf(run.replies[2]), 0) << "large is marked";
    EXPECT_EQ(fontStyleOf(run.replies[3]), 0) << "normal is not";
    EXPECT_NEAR(scaleOf(run.replies[4]), 0.8, 1e-6);
    EXPECT_EQ(run.replies[5]["value"], 0);
    EXPECT_NE(fontStyleOf(run.replies[6]), 0) << "the mark moves to small";
    EXPECT_EQ(fontStyleOf(run.replies[7]), 0);
    // The reset deletes the stored size with the rest: normal again at once.
    EXPECT_DOUBLE_EQ(scaleOf(run.replies[8]), 1.0);
    EXPECT_TRUE(run.replies[9]["value"].is_null());
    EXPECT_NE(fontStyleOf(run.replies[10]), 0) << "normal is marked";
}

TEST(UiScaleScenario, AStartWithABadStoredValueIsNormalSaysSoAndKeepsIt) {
    TempFolder folder;
    const std::string script = (folder.dir / "s.txt").string();
    std::ofstream(script) << "pref UiScale\nfind Canvas\n";
    // A store holding 7 under the key, as a tool could leave it.
    std::ofstream(folder.dir / "make.txt") << "frames 1\n";
    ASSERT_EQ(runGame("--prefs " + folder.store() + " --script " + (folder.dir / "make.txt").string()).status,
              0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.store().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('UiScale', 7)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    const std::string log = (folder.dir / "stderr.txt").string();
    GameRun run = runGame("--prefs " + folder.store() + " --script " + script, "", log);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 2u);
    EXPECT_EQ(run.replies[0]["value"], 7) << "left as it was";
    EXPECT_DOUBLE_EQ(scaleOf(run.replies[1]), 1.0);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("\"UiScale\" holds 7, not 0, 1 or 2"), std::string::npos) << said;
}

} // namespace
