// Plays the scripts of tests/scenarios through the real game binary, headless, against stores
// prepared here, and reads their JSON replies.
#include "content/catalogue/weapon_catalogue.h"
#include "engine/store/prefs_store.h"
#include "support/game_run.h"
#include "support/running_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using game_run::GameRun;
using game_run::RunningGame;
using game_run::runGame;

class BattleStartScenario : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(BattleStartScenario, ShowsTheStoredStateAndSavesAtTheFirstStep) {
    game_run::TempFolder store;
    {
        engine::PrefsStore prefs(store.store());
        std::vector<std::pair<std::string, int>> values = {{"coin", 1999}, {"Music", 7}, {"Effects", 3},
                                                           {"S_0", 2},     {"S_1", 1},   {"S_4", -1}};
        prefs.setMany(values);
    }
    auto [locale, expected] = GetParam();
    GameRun run = runGame(std::string("--locale ") + locale + " --prefs " + store.store() +
                          " --script " RR_TEST_DIR "/scenarios/battle_start.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_EQ(run.replies[0]["text"], expected);
    EXPECT_EQ(run.replies[1]["activeInHierarchy"], true);
    EXPECT_EQ(run.replies[2]["activeInHierarchy"], true);
    EXPECT_EQ(run.replies[3]["activeInHierarchy"], false);
    auto music = game_run::fieldsOf(run.replies[4], "AudioSource");
    EXPECT_NEAR(music["volume"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(music["ignoreListenerVolume"], true);
    EXPECT_NEAR(game_run::fieldsOf(run.replies[5], "gameManage")["_effectsVolume"].get<double>(), 0.3, 1e-6);
    EXPECT_EQ(run.replies[6], (nlohmann::json{{"key", "coin"}, {"value", 1999}}));
}

INSTANTIATE_TEST_SUITE_P(Locales, BattleStartScenario,
                         ::testing::Values(std::make_pair(std::string("en_US"), std::string("1.99K")),
                                           std::make_pair(std::string("de_DE"), std::string("1,99K"))),
                         [](const auto& p) { return p.param.first; });

// A broken save file never stops the game: it is set aside, byte for byte, with a warning, and a
// fresh store is used.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BrokenSaveFile, TheGameStartsWithAFreshStoreAndKeepsTheOldFileBesideIt) {
    for (const char* kind : {"random bytes", "wrong schema"}) {
        game_run::TempFolder store;
        if (std::string(kind) == "random bytes") {
            std::ofstream f(store.store(), std::ios::binary);
            for (int i = 0; i < 8192; ++i)
                f.put(char((i * 7919 + 13) % 251));
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store.store().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(
                          db, "CREATE TABLE settings(k TEXT, v TEXT); INSERT INTO settings VALUES('a','b');",
                          nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        std::string original = readFile(store.store());
        std::string errFile = (store.dir / "stderr.txt").string();
        GameRun run = runGame(
            "--prefs " + store.store() + " --script " RR_TEST_DIR "/scenarios/battle_start.txt", "", errFile);
        EXPECT_EQ(run.status, 0) << kind;
        EXPECT_EQ(run.replies.size(), 7u) << kind;
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(store.dir))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << kind;
        EXPECT_EQ(readFile(kept[0]), original) << kind;
        EXPECT_NE(readFile(errFile).find("warning"), std::string::npos) << kind;
        engine::PrefsStore fresh(store.store());
        EXPECT_EQ(fresh.getInt("coin", -5), 0) << kind; // the first physics step saved the fresh count
    }
}

// A pistol placed on the floor, held for 3 s and let go: pooled bullets hit the ragdoll and pay
// coins, the gun is gone 2 s after the release, the pool never holds more than its ten copies, and
// the store follows the count.
TEST(GunFireScenario, HeldPistolPaysCoinsAndIsGoneAfterItsRelease) {
    game_run::TempFolder store;
    GameRun run = runGame("--prefs " + store.store() + " --script " RR_TEST_DIR "/scenarios/gun_fire.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    EXPECT_EQ(run.replies[0]["name"], "Pistol");
    auto manager = game_run::fieldsOf(run.replies[1], "gameManage");
    auto pool = game_run::fieldsOf(run.replies[1], "ObjectsPooler");
    int coins = manager["coinCount"].get<int>();
    EXPECT_GT(coins, 0);
    EXPECT_EQ(pool["ProjectilePool"].size(), 10u);
    int copies = 0;
    bool gunLeft = false;
    for (const auto& root : run.replies[3]) {
        if (root["name"] == "Pistol") gunLeft = true;
        for (const auto& c : root["components"])
            if (c["type"] == "bullet") ++copies;
    }
    EXPECT_FALSE(gunLeft);
    EXPECT_EQ(copies, 10);
    EXPECT_EQ(run.replies[4]["value"].get<int>(), coins);
}

bool hasRootNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& root : dump)
        if (root["name"] == name) return true;
    return false;
}

// Presses before the start delay ends place nothing, however many: press, release and press again at
// 0.15 s, then more taps. The first press after the delay places the selected pistol.
TEST(StartDelayScenario, TapsBeforeTheDelayEndsPlaceNothingAndThePressAfterItPlacesTheWeapon) {
    game_run::TempFolder store;
    GameRun run = runGame("--prefs " + store.store() + " --script " RR_TEST_DIR "/scenarios/start_delay.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    EXPECT_LT(run.replies[0]["time"].get<double>(), 0.2);
    EXPECT_FALSE(hasRootNamed(run.replies[1], "Pistol")) << "press, release, press";
    EXPECT_LT(run.replies[2]["time"].get<double>(), 0.5);
    EXPECT_FALSE(hasRootNamed(run.replies[3], "Pistol")) << "more taps";
    EXPECT_EQ(run.replies[4]["name"], "Pistol");
}

// The knife, selected by the index of its entry: thrown from the floor in front of the dummy, it sticks
// in a body part and pays its score once; two seconds after the hit every copy is back in the pool.
TEST(KnifeScenario, AThrownKnifeSticksInTheDummyPaysOnceAndGoesBackToThePool) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    int index = -1, score = 0;
    std::string name;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == "knife") {
            index = int(i);
            score = weapons[i].launcher.values.whole("scoreAtk");
            name = weapons[i].name;
        }
    ASSERT_GE(index, 0) << "the catalogue ships the knife";

    game_run::TempFolder store;
    const std::string script = (store.dir / "knife.txt").string();
    std::ofstream(script) << "load game\nwait 0.6\nweapon " << index << "\n"
                          << readFile(RR_TEST_DIR "/scenarios/knife_throw.txt");
    GameRun run = runGame("--prefs " + store.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 2u);
    auto stuckIn = [&](const nlohmann::json& pool) {
        std::vector<std::string> stuck;
        for (const auto& copy : pool["ProjectilePool"])
            if (copy.get<std::string>() != name) stuck.push_back(copy.get<std::string>());
        return stuck;
    };
    auto pool = game_run::fieldsOf(run.replies[0], "ObjectsPooler");
    EXPECT_EQ(game_run::fieldsOf(run.replies[0], "gameManage")["coinCount"], score);
    EXPECT_EQ(pool["ProjectilePool"].size(), 10u);
    const std::vector<std::string> stuck = stuckIn(pool);
    ASSERT_EQ(stuck.size(), 1u) << pool;
    EXPECT_EQ(stuck[0].rfind("Dummy/", 0), 0u) << stuck[0] << ": in one of the dummy's parts";

    pool = game_run::fieldsOf(run.replies[1], "ObjectsPooler");
    EXPECT_EQ(game_run::fieldsOf(run.replies[1], "gameManage")["coinCount"], score) << "paid once";
    EXPECT_TRUE(stuckIn(pool).empty()) << pool;
    EXPECT_TRUE(pool["_returningItems"].empty());
}

// The longbow, selected by the index of its entry: every arrow of a two-second volley that pays is stuck
// in one of the dummy's parts, where it stays until its 3 s lifetime ends; after the release and those
// 3 s every copy is back in the pool, and nothing more was paid.
TEST(BowScenario, AVolleyOfArrowsStaysInTheDummyUntilEachArrowsReturn) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    int index = -1, score = 0;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == "longbow") {
            index = int(i);
            score = weapons[i].launcher.values.whole("scoreAtk");
        }
    ASSERT_GE(index, 0) << "the catalogue ships the longbow";
    ASSERT_GT(score, 0);

    game_run::TempFolder store;
    const std::string script = (store.dir / "bow.txt").string();
    std::ofstream(script) << "load game\nwait 0.6\nweapon " << index << "\n"
                          << readFile(RR_TEST_DIR "/scenarios/bow_volley.txt");
    GameRun run = runGame("--prefs " + store.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 2u);
    auto stuckIn = [](const nlohmann::json& pool) {
        std::vector<std::string> stuck;
        for (const auto& copy : pool["ProjectilePool"])
            if (copy.get<std::string>().find('/') != std::string::npos)
                stuck.push_back(copy.get<std::string>());
        return stuck;
    };
    auto pool = game_run::fieldsOf(run.replies[0], "ObjectsPooler");
    const int coins = game_run::fieldsOf(run.replies[0], "gameManage")["coinCount"].get<int>();
    const std::vector<std::string> stuck = stuckIn(pool);
    EXPECT_GE(stuck.size(), 2u) << pool;
    EXPECT_EQ(coins, score * int(stuck.size())) << "each paying arrow is one stuck in the dummy";
    for (const std::string& path : stuck)
        EXPECT_EQ(path.rfind("Dummy/", 0), 0u) << path << ": in one of the dummy's parts";

    pool = game_run::fieldsOf(run.replies[1], "ObjectsPooler");
    EXPECT_EQ(game_run::fieldsOf(run.replies[1], "gameManage")["coinCount"].get<int>() % score, 0);
    EXPECT_LE(game_run::fieldsOf(run.replies[1], "gameManage")["coinCount"].get<int>(), coins + score)
        << "at most the arrow in flight at the release paid after it";
    EXPECT_TRUE(stuckIn(pool).empty()) << pool;
    EXPECT_TRUE(pool["_returningItems"].empty());
}

TEST(CommandLineErrors, BadArgumentsAndScriptsExitWithTwo) {
    EXPECT_EQ(runGame("--no-such-flag").status, 2);
    EXPECT_EQ(runGame("--seed banana").status, 2);
    EXPECT_EQ(runGame("--scene nowhere").status, 2);
    EXPECT_EQ(runGame("--script /nonexistent/script.txt").status, 2);
    EXPECT_EQ(runGame("--weapon 99").status, 2);
}

// Text that is not UTF-8 reaches the replies from a script and from the save file; the bad bytes
// come out as U+FFFD and the game finishes the script instead of aborting.
TEST(NotUtf8Text, IsRepliedWithReplacementCharacters) {
    const std::string replaced = "\xef\xbf\xbd";
    struct Case {
        const char* entry;
        const char* sql; // run on the save file first, when not null
        const char* script;
        std::string key;
        nlohmann::json value;
    };
    for (const Case& c : {Case{"script", nullptr, "pref \xff\n", "key", replaced},
                          Case{"save file", "INSERT INTO prefs VALUES(CAST(X'FF41' AS TEXT), 7)", "prefs\n",
                               replaced + "A", 7}}) {
        game_run::TempFolder store;
        { engine::PrefsStore prefs(store.store()); }
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store.store().c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        const std::string script = (store.dir / "script.txt").string();
        std::ofstream(script) << c.script << "time\n";
        GameRun run = runGame("--prefs " + store.store() + " --script " + script);
        EXPECT_EQ(run.status, 0) << c.entry;
        ASSERT_EQ(run.replies.size(), 2u) << c.entry;
        EXPECT_EQ(run.replies[0].value(c.key, nlohmann::json()), c.value)
            << c.entry << ": " << run.replies[0];
    }
}

std::optional<int> storedCoins(const std::string& path) {
    sqlite3* db = nullptr;
    std::optional<int> coins;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coin'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            coins = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return coins;
}

// A signal ends a scripted run at once, wherever the script is, and the game saves on its way out:
// waiting for a line of standard input, game time stands still, so the coins of the last 3.6 s are
// only in the store because the signal saved them.
TEST(SignalDuringAScript, SavesTheCoinsAndExitsWithTheSignalsStatus) {
    struct Case {
        const char* where;
        int signal;
        bool fromStandardInput;
    };
    const std::string play = "load game\nwait 0.6\npress 640 600\nframes 1\nwait 3\nfind gameManage\n";
    for (Case c : {Case{"in a day-long wait", SIGTERM, false}, Case{"waiting for a line", SIGTERM, true},
                   Case{"waiting for a line", SIGINT, true}}) {
        game_run::TempFolder store;
        std::string script = "-";
        if (!c.fromStandardInput) {
            script = (store.dir / "script.txt").string();
            std::ofstream(script) << play << "wait 86400\n";
        }
        const std::string errFile = (store.dir / "stderr.txt").string();
        RunningGame game({std::string(RR_BINARY_DIR) + "/app/ragdoll-range", "--headless", "--prefs",
                          store.store(), "--script", script},
                         errFile);
        if (c.fromStandardInput) game.send(play);
        std::optional<std::string> reply = game.readLine(std::chrono::seconds(60));
        ASSERT_TRUE(reply) << c.where;
        const int coins = game_run::fieldsOf(nlohmann::json::parse(*reply), "gameManage")["coinCount"].get<int>();
        ASSERT_GT(coins, 0) << c.where;
        if (c.fromStandardInput)
            EXPECT_LT(storedCoins(store.store()).value_or(0), coins) << c.where;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // well into the wait

        kill(game.pid(), c.signal);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(10)), 128 + c.signal) << c.where;
        if (c.fromStandardInput)
            EXPECT_EQ(storedCoins(store.store()), coins) << c.where;
        else
            EXPECT_GE(storedCoins(store.store()).value_or(0), coins) << c.where;
        EXPECT_NE(readFile(errFile).find(": stopped by a signal"), std::string::npos) << readFile(errFile);
    }
}

} // namespace
