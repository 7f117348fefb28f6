// Plays the scripts of tests/scenarios through the real game binary, headless, against stores
// prepared here, and reads their JSON replies.
#include "engine/store/prefs_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> replies;
};

GameRun runGame(const std::string& args, const std::string& stderrFile = "/dev/null") {
    std::string cmd =
        std::string(RR_BINARY_DIR) + "/app/ragdoll-range --headless " + args + " 2>" + stderrFile;
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.replies.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

struct TempStore {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rr-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(rand()));
    std::string path() const { return (dir / "prefs.sqlite").string(); }
    TempStore() { std::filesystem::create_directories(dir); }
    ~TempStore() { std::filesystem::remove_all(dir); }
};

nlohmann::json component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

class BattleStartScenario : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(BattleStartScenario, ShowsTheStoredStateAndSavesAtTheFirstStep) {
    TempStore store;
    {
        engine::PrefsStore prefs(store.path());
        std::vector<std::pair<std::string, int>> values = {{"coin", 1999}, {"Music", 7}, {"Effects", 3},
                                                           {"S_0", 2},     {"S_1", 1},   {"S_4", -1}};
        prefs.setMany(values);
    }
    auto [locale, expected] = GetParam();
    GameRun run = runGame(std::string("--locale ") + locale + " --prefs " + store.path() +
                          " --script " RR_TEST_DIR "/scenarios/battle_start.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_EQ(run.replies[0]["text"], expected);
    EXPECT_EQ(run.replies[1]["activeInHierarchy"], true);
    EXPECT_EQ(run.replies[2]["activeInHierarchy"], true);
    EXPECT_EQ(run.replies[3]["activeInHierarchy"], false);
    auto music = component(run.replies[4], "AudioSource");
    EXPECT_NEAR(music["volume"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(music["ignoreListenerVolume"], true);
    EXPECT_NEAR(component(run.replies[5], "gameManage")["_effectsVolume"].get<double>(), 0.3, 1e-6);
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
        TempStore store;
        if (std::string(kind) == "random bytes") {
            std::ofstream f(store.path(), std::ios::binary);
            for (int i = 0; i < 8192; ++i)
                f.put(char((i * 7919 + 13) % 251));
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store.path().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(
                          db, "CREATE TABLE settings(k TEXT, v TEXT); INSERT INTO settings VALUES('a','b');",
                          nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        std::string original = readFile(store.path());
        std::string errFile = (store.dir / "stderr.txt").string();
        GameRun run = runGame(
            "--prefs " + store.path() + " --script " RR_TEST_DIR "/scenarios/battle_start.txt", errFile);
        EXPECT_EQ(run.status, 0) << kind;
        EXPECT_EQ(run.replies.size(), 7u) << kind;
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(store.dir))
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << kind;
        EXPECT_EQ(readFile(kept[0]), original) << kind;
        EXPECT_NE(readFile(errFile).find("warning"), std::string::npos) << kind;
        engine::PrefsStore fresh(store.path());
        EXPECT_EQ(fresh.getInt("coin", -5), 0) << kind; // the first physics step saved the fresh count
    }
}

// A pistol placed on the floor, held for 3 s and let go: pooled bullets hit the ragdoll and pay
// coins, the gun is gone 2 s after the release, the pool never holds more than its ten copies, and
// the store follows the count.
TEST(GunFireScenario, HeldPistolPaysCoinsAndIsGoneAfterItsRelease) {
    TempStore store;
    GameRun run = runGame("--prefs " + store.path() + " --script " RR_TEST_DIR "/scenarios/gun_fire.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    EXPECT_EQ(run.replies[0]["name"], "Pistol");
    auto manager = component(run.replies[1], "gameManage");
    auto pool = component(run.replies[1], "ObjectsPooler");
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

TEST(CommandLineErrors, BadArgumentsAndScriptsExitWithTwo) {
    EXPECT_EQ(runGame("--no-such-flag").status, 2);
    EXPECT_EQ(runGame("--seed banana").status, 2);
    EXPECT_EQ(runGame("--scene nowhere").status, 2);
    EXPECT_EQ(runGame("--script /nonexistent/script.txt").status, 2);
    EXPECT_EQ(runGame("--weapon 99").status, 2);
}

} // namespace
