// The menu's start-up, its reset and its coin sums in the real game, headless, from stores prepared
// here: the one-time take-back of old purchases and its refund (paid once), a stored balance of -1, the
// reset that keeps the balance, the stored volumes, free coins on a store that has lost its total, and
// sums that stop at the largest balance the store can hold instead of wrapping below zero.
#include "engine/store/prefs_store.h"
#include "support/game_run.h"
#include "support/running_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::RunningGame;
using game_run::TempFolder;
using nlohmann::json;
using Values = std::vector<std::pair<std::string, int>>;

void store(const TempFolder& folder, const Values& values) {
    engine::PrefsStore prefs(folder.store());
    prefs.setMany(values);
}

std::string writeScript(const TempFolder& folder, const std::string& text) {
    const std::string path = (folder.dir / "script.txt").string();
    std::ofstream(path) << text;
    return path;
}

// The lines of a log that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& logFile, const std::string& prefix) {
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
}

// --- Start-up --------------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    Values stored;
    int coins;              // stored, in the manager and on the counters after the first start
    std::string shown;      // on the counters
    const char* cleanUpLog; // the clean-up's line, written by the first start only; none when done before
    Values after;           // other keys as the first start leaves them (a missing key: value -100)
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuStartScenario : public ::testing::TestWithParam<StartCase> {};

// Two starts of the menu: the first settles the store, and the second, which pays nothing more, leaves it
// as it was.
TEST_P(MenuStartScenario, TheFirstStartSettlesTheStoreAndTheSecondChangesNothing) {
    const StartCase& c = GetParam();
    TempFolder folder;
    store(folder, c.stored);
    const std::string logFile = (folder.dir / "stderr.txt").string();
    const auto run = runGame("--scene charSelect --prefs " + folder.store() + " --script " +
                                 writeScript(folder, "frames 2\nprefs\nfind gameManage\ntext coinText0\n"
                                                     "text coinText3\nload charSelect\nframes 2\nprefs\n"),
                             "", logFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    const json& first = run.replies[0];
    EXPECT_EQ(first.value("coin", -100), c.coins);
    EXPECT_EQ(fieldsOf(run.replies[1], "gameManage_charSelect")["coinCount"], c.coins);
    EXPECT_EQ(run.replies[2]["text"], c.shown);
    EXPECT_EQ(run.replies[3]["text"], c.shown) << "every counter";
    EXPECT_EQ(first.value("CleanUpdated", -100), 1);
    for (const auto& [key, value] : c.after)
        EXPECT_EQ(first.value(key, -100), value) << key;
    EXPECT_EQ(run.replies[4], first) << "the second start";

    const std::vector<std::string> cleanUps = linesStartingWith(logFile, "Buyed ");
    if (c.cleanUpLog)
        EXPECT_EQ(cleanUps, std::vector<std::string>{c.cleanUpLog});
    else
        EXPECT_TRUE(cleanUps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, MenuStartScenario,
    ::testing::Values(
        // Three owned items of the old layout, besides an item 0 and a flag that is neither 0 nor 1,
        // which the take-back leaves alone; the worn ones are taken off.
        StartCase{"ThreeOldPurchasesAreRefundedOnce",
                  {{"coin", 100},
                   {"0_1", 1},
                   {"0_3", 1},
                   {"5_2", 1},
                   {"0_0", 1},
                   {"2_1", 2},
                   {"S_0", 3},
                   {"S_5", 2}},
                  1750,
                  "1.75K",
                  "Buyed 3items removed",
                  {{"0_1", -1},
                   {"0_3", -1},
                   {"5_2", -1},
                   {"0_0", 1},
                   {"2_1", 2},
                   {"S_0", 0},
                   {"S_5", 0},
                   {"S_17", 0}}},
        StartCase{"AStoredMinusOneBecomesTheFirstStartsCoins",
                  {{"coin", -1}, {"CleanUpdated", 1}, {"S_0", 2}},
                  500,
                  "500",
                  nullptr,
                  {{"S_0", 2}}},
        // With the take-back still to do, the 500 are replaced by the manager's own first balance, the
        // same 500 in the shipped scene, and the refund comes on top.
        StartCase{"AStoredMinusOneWithAnOldPurchase",
                  {{"coin", -1}, {"1_4", 1}},
                  1050,
                  "1.05K",
                  "Buyed 1items removed",
                  {{"1_4", -1}}},
        StartCase{"TheRefundStopsAtTheLargestBalance",
                  {{"coin", INT_MAX - 1000}, {"0_1", 1}, {"0_2", 1}, {"0_3", 1}},
                  INT_MAX,
                  "2.14B",
                  "Buyed 3items removed",
                  {{"0_3", -1}}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Reset -----------------------------------------------------------------------------------------

TEST(MenuResetScenario, DeleteAllPrefsForgetsEverythingButTheBalance) {
    TempFolder folder;
    store(folder, {{"coin", 12345},
                   {"CleanUpdated", 1},
                   {"0_2", 1},
                   {"S_0", 2},
                   {"Music", 3},
                   {"Effects", 9},
                   {"RateState", 2},
                   {"atkObj3", 1}});
    const std::string logFile = (folder.dir / "stderr.txt").string();
    const auto run = runGame("--scene charSelect --prefs " + folder.store() + " --script " +
                                 writeScript(folder, "frames 2\nclick ShowSettings\nclick DeleteAllPrefs\n"
                                                     "frames 1\nprefs\ntext coinText0\nfind MusicSlider\n"
                                                     "find ShopItemsTypes0/Bowler Hat\n"),
                             "", logFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    const json& prefs = run.replies[0];
    EXPECT_EQ(prefs.value("coin", -100), 12345);
    EXPECT_EQ(prefs.value("CleanUpdated", -100), 1);
    EXPECT_EQ(prefs.value("S_0", -100), 0);
    for (const char* forgotten : {"0_2", "Music", "Effects", "RateState", "atkObj3"})
        EXPECT_FALSE(prefs.contains(forgotten)) << forgotten;
    EXPECT_EQ(run.replies[1]["text"], "12.3K");
    EXPECT_EQ(fieldsOf(run.replies[2], "Slider")["value"], 5.0) << "the volumes are back to their default";
    EXPECT_EQ(run.replies[3]["activeSelf"], false) << "the dummy wears nothing";
    EXPECT_EQ(linesStartingWith(logFile, "Buyed "), std::vector<std::string>{"Buyed 0items removed"});
}

// --- Volumes ---------------------------------------------------------------------------------------

struct VolumeCase {
    const char* name;
    Values stored;
    double music, effects; // the sliders
    double musicVolume;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuVolumeScenario : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MenuVolumeScenario, TheSlidersShowTheStoredStepsAndTheMusicPlaysAtATenthOfItsStep) {
    const VolumeCase& c = GetParam();
    TempFolder folder;
    Values values = c.stored;
    values.emplace_back("CleanUpdated", 1);
    store(folder, values);
    const auto run = runGame(
        "--scene charSelect --prefs " + folder.store() + " --script " +
        writeScript(folder, "frames 2\nfind MusicSlider\nfind EffectsSlider\nfind MusicSource\nprefs\n"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_EQ(fieldsOf(run.replies[0], "Slider")["value"], c.music);
    EXPECT_EQ(fieldsOf(run.replies[1], "Slider")["value"], c.effects);
    EXPECT_NEAR(fieldsOf(run.replies[2], "AudioSource")["volume"].get<double>(), c.musicVolume, 1e-6);
    for (const char* key : {"Music", "Effects"}) {
        bool stored = false;
        for (const auto& [k, v] : c.stored)
            stored = stored || k == key;
        EXPECT_EQ(run.replies[3].contains(key), stored) << key << ": showing a volume stores nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, MenuVolumeScenario,
                         ::testing::Values(VolumeCase{"Stored", {{"Music", 7}, {"Effects", 3}}, 7, 3, 0.7},
                                           VolumeCase{"NothingStored", {}, 5, 5, 0.5}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Coin sums -------------------------------------------------------------------------------------

struct SumCase {
    const char* name;
    int stored;
    std::vector<const char*> clicks;
    int coins;
    std::string shown; // on coinText0
};

void PrintTo(const SumCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuCoinSumScenario : public ::testing::TestWithParam<SumCase> {};

TEST_P(MenuCoinSumScenario, TheSumIsStoredShownAndHeldByTheManager) {
    const SumCase& c = GetParam();
    TempFolder folder;
    store(folder, {{"coin", c.stored}, {"CleanUpdated", 1}});
    std::ostringstream script;
    script << "frames 2\n";
    for (const char* control : c.clicks)
        script << "click " << control << "\n";
    script << "frames 1\npref coin\nfind gameManage\ntext coinText0\n";
    const auto run = runGame("--scene charSelect --prefs " + folder.store() + " --script " +
                             writeScript(folder, script.str()));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 3u);
    EXPECT_EQ(run.replies[0]["value"], c.coins);
    EXPECT_EQ(fieldsOf(run.replies[1], "gameManage_charSelect")["coinCount"], c.coins);
    EXPECT_EQ(run.replies[2]["text"], c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, MenuCoinSumScenario,
    ::testing::Values(SumCase{"AddMoreMoney", 1000, {"ShowSettings", "AddMoreMoney"}, 101000, "101K"},
                      SumCase{"AddMoreMoneyStopsAtTheLargestBalance",
                              INT_MAX - 99999,
                              {"ShowSettings", "AddMoreMoney"},
                              INT_MAX,
                              "2.14B"},
                      // Free coins write the plain number on the counters. (Two presses from the
                      // plain start are MenuScenario's.)
                      SumCase{"FreeCoinsStopAtTheLargestBalance",
                              INT_MAX - 150,
                              {"ShowRewardAD", "ShowRewardAD"},
                              INT_MAX,
                              "2147483647"}),
    [](const auto& p) { return std::string(p.param.name); });

// A store that lost its total while the menu is open (a tool or a sync removed the row between two
// presses): the free coins are then the whole balance.
TEST(MenuFreeCoinScenario, WithNoStoredTotalAPressStoresExactlyTheFreeCoins) {
    TempFolder folder;
    store(folder, {{"coin", 5000}, {"CleanUpdated", 1}});
    RunningGame game({std::string(RR_BINARY_DIR) + "/app/ragdoll-range", "--headless", "--scene",
                      "charSelect", "--prefs", folder.store(), "--script", "-"},
                     (folder.dir / "stderr.txt").string());
    game.send("frames 2\npref coin\n");
    const std::optional<std::string> before = game.readLine(std::chrono::seconds(30));
    ASSERT_TRUE(before);
    EXPECT_EQ(json::parse(*before)["value"], 5000);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.store().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM prefs WHERE key = 'coin'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    game.send("pref coin\nclick ShowRewardAD\nframes 1\npref coin\nfind gameManage\ntext coinText0\n");
    std::vector<json> replies;
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::string> line = game.readLine(std::chrono::seconds(30));
        ASSERT_TRUE(line) << "reply " << i;
        replies.push_back(json::parse(*line));
    }
    EXPECT_TRUE(replies[0]["value"].is_null()) << "the total is gone";
    EXPECT_EQ(replies[1]["value"], 100);
    EXPECT_EQ(fieldsOf(replies[2], "gameManage_charSelect")["coinCount"], 100);
    EXPECT_EQ(replies[3]["text"], "100");
}

} // namespace
