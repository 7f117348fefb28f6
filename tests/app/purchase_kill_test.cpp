// The real game killed with SIGKILL at random moments while it buys weapons (with the periodic save
// running), accessories and loot boxes, moves the volume sliders, and runs its first start's clean-up.
// After every kill the store passes SQLite's integrity check, opens without being set aside, and holds
// no half purchase: the coins taken are exactly the prices of what is owned.
//
// The moments come from a fixed seed, spread over each phase's run as timed uninterrupted (the
// purchase phases from late in the start-up on, where their purchases are). Every store a kill leaves
// must also be one the uninterrupted run showed between two of its script lines, and a first start
// killed before its clean-up is started again and must clean up exactly once.
// ctest runs RR_KILLS kills (100 by default); by hand:
//   RR_KILLS=1000 build/tests/app_tests --gtest_filter='PurchaseKill.*'
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "support/game_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using game_run::TempFolder;
using json = nlohmann::json;
using Store = std::map<std::string, int>;

constexpr int kStartCoins = 100000;
const std::string kBinary = std::string(RR_BINARY_DIR) + "/app/ragdoll-range";

json readJson(const std::string& name) {
    std::ifstream in(std::string(RR_TEST_DIR) + "/../content/data/" + name);
    return json::parse(in);
}

// Straight from the file, as tools read it; empty when it cannot be read.
// `blank` says the file is a database with nothing in it yet, not even the table: what a game killed
// while it created its store leaves, and what the next start fills in.
Store readStore(const std::string& path, std::string& integrity, bool* blank = nullptr) {
    Store values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return values;
    }
    integrity.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
        integrity = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    if (blank &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK) {
        *blank = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
        sqlite3_finalize(st);
        if (*blank) {
            sqlite3_close(db);
            return values;
        }
    }
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
    } else {
        integrity += std::string(" no prefs table: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

int valueOr(const Store& s, const std::string& key, int fallback) {
    const auto it = s.find(key);
    return it == s.end() ? fallback : it->second;
}

struct Phase {
    std::string name;
    Store seed;
    std::vector<std::string> steps; // script lines
    // Empty when the store after a kill is one the game can leave behind; else what is wrong.
    std::function<std::string(const Store& after)> check;
    // Every store a kill leaves is one the uninterrupted run showed between two script lines. Not for
    // the first start, whose writes come before the first line.
    bool betweenSteps = true;
    // Kills from early in the start-up, not only once the game has started up.
    bool duringStartUp = false;
    // When set, the game is started again on the killed store and runs to its end; this checks what
    // it leaves.
    std::function<std::string(const Store& after)> checkAfterRestart = nullptr;
    // No store file at all before the game starts: it creates one.
    bool noStore = false;
};

std::string firstStartCheck(const Store& after, const std::vector<std::string>& old, bool mustBeDone) {
    const int cleaned = valueOr(after, "CleanUpdated", 0);
    if (mustBeDone && cleaned != 1) return "the next start did not clean up";
    if (cleaned != 0 && cleaned != 1) return "CleanUpdated is " + std::to_string(cleaned);
    for (const std::string& key : old)
        if (valueOr(after, key, 0) != (cleaned ? -1 : 1))
            return key + " is " + std::to_string(valueOr(after, key, 0)) + " with CleanUpdated " +
                   std::to_string(cleaned);
    const int coin = valueOr(after, "coin", -1);
    const int refunded = 500 + 550 * int(old.size());
    if (cleaned && coin != refunded)
        return "cleaned up with " + std::to_string(coin) + " coins, not " + std::to_string(refunded);
    if (!cleaned && coin != -1 && coin != 500)
        return "not cleaned up yet with " + std::to_string(coin) + " coins";
    return {};
}

// Coins are the start less the prices of what is owned ("atkObj<n>" or "<type>_<item>" = 1).
std::string paidFor(const Store& after, const std::map<std::string, int>& prices) {
    long long paid = 0;
    for (const auto& [key, price] : prices)
        if (valueOr(after, key, 0) == 1) paid += price;
    const int coin = valueOr(after, "coin", -1);
    if (coin == kStartCoins - paid) return {};
    return std::to_string(coin) + " coins with " + std::to_string(paid) + " paid";
}

std::vector<Phase> phases() {
    std::vector<Phase> list;
    const Store known{{"coin", kStartCoins}, {"CleanUpdated", 1}, {"lang", 3}};

    // Guns from the first page of their list bought one by one, a periodic save (every 5 s) after each.
    {
        std::map<std::string, int> prices;
        const json weapons = readJson("weapons.json")["weapons"];
        for (size_t w = 0; w < weapons.size(); ++w)
            prices["atkObj" + std::to_string(w)] = weapons[w]["price"].get<int>();
        std::vector<std::string> steps{"load game", "frames 2", "click ShowWeaponsSelector",
                                       "click ShowList1"};
        for (int w : {1, 2, 3, 4, 5, 9, 10, 11, 13, 15}) {
            steps.push_back("click weapon" + std::to_string(w) + "/btnUnlock");
            steps.push_back("click ClosegetAtkObjUI");
            steps.push_back("wait 5.5");
        }
        list.push_back(
            {"weapons", known, steps, [prices](const Store& after) { return paidFor(after, prices); }});
    }

    // Accessories of the first three types from the shop, each bought and worn.
    {
        std::map<std::string, int> prices;
        const json catalogue = readJson("accessories.json");
        for (const json& type : catalogue["types"])
            for (size_t i = 1; i < type["items"].size(); ++i)
                prices[std::to_string(type["type"].get<int>()) + "_" + std::to_string(i)] =
                    type["items"][i]["price"].get<int>();
        std::vector<std::string> steps{"load charSelect", "frames 2", "click ShowCharSelect"};
        for (int t = 0; t < 3; ++t) {
            if (t > 0) steps.push_back("click CharSelect0/SelectShopItems" + std::to_string(t));
            for (int i = 0; i < 5; ++i) {
                steps.push_back("click CharSelect0/NextButton");
                steps.push_back("click CharSelect0/BuyButton");
                steps.push_back("frames 2");
            }
        }
        list.push_back(
            {"accessories", known, steps, [prices](const Store& after) { return paidFor(after, prices); }});
    }

    // Basic loot boxes (2000 coins), each opened to its end.
    {
        std::vector<std::string> steps;
        for (int i = 0; i < 5; ++i)
            for (const char* line :
                 {"load charSelect", "frames 2", "click OpenLootMenu", "click ChooseLootBox1", "wait 5"})
                steps.push_back(line);
        list.push_back({"loot boxes", known, steps, [](const Store& after) {
                            const int spent = kStartCoins - valueOr(after, "coin", -1);
                            int owned = 0;
                            for (const auto& [key, value] : after)
                                owned += key.find('_') != std::string::npos && key[0] != 'S' && value == 1;
                            if (spent < 0 || spent % 2000 != 0 || (spent > 0) != (owned > 0))
                                return std::to_string(spent) + " coins spent for " + std::to_string(owned) +
                                       " accessories";
                            return std::string();
                        }});
    }

    // Music up and effects down a step at a time: both are stored together.
    {
        std::vector<std::string> steps{"load charSelect", "frames 2", "click ShowSettings", "frames 1"};
        std::set<std::pair<int, int>> reachable{{5, 5}};
        int effects = 5;
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k <= 10; ++k) {
                const int music = round == 0 ? k : 10 - k;
                steps.push_back("slide MusicSlider " + std::to_string(music));
                reachable.insert({music, effects});
                effects = 10 - music;
                steps.push_back("slide EffectsSlider " + std::to_string(effects));
                reachable.insert({music, effects});
            }
        Store seed = known;
        seed["Music"] = 5;
        seed["Effects"] = 5;
        list.push_back(
            {"volumes", seed, steps, [reachable](const Store& after) {
                 const std::pair<int, int> pair{valueOr(after, "Music", -1), valueOr(after, "Effects", -1)};
                 if (!reachable.count(pair))
                     return "Music " + std::to_string(pair.first) + " with Effects " +
                            std::to_string(pair.second);
                 return valueOr(after, "coin", -1) == kStartCoins ? std::string()
                                                                  : std::string("the coins moved");
             }});
    }

    // A first start over items of the old layout: no coins yet, no clean-up yet.
    {
        const std::vector<std::string> old{"0_1", "0_2", "3_1", "7_2"};
        Store seed;
        for (const std::string& key : old)
            seed[key] = 1;
        list.push_back({"first start",
                        seed,
                        {"load charSelect", "frames 3"},
                        [old](const Store& after) { return firstStartCheck(after, old, false); },
                        false,
                        true,
                        [old](const Store& after) { return firstStartCheck(after, old, true); }});
    }

    // The very first start, with no store file yet.
    list.push_back({"no store",
                    {},
                    {"load charSelect", "frames 3"},
                    [](const Store& after) { return firstStartCheck(after, {}, false); },
                    false,
                    true,
                    [](const Store& after) { return firstStartCheck(after, {}, true); },
                    true});
    return list;
}

void seedStore(const std::string& path, const Store& values, bool noStore = false) {
    if (noStore) return;
    engine::PrefsStore prefs(path);
    for (const auto& [key, value] : values)
        prefs.setInt(key, value);
}

pid_t startGame(const std::string& store, const std::string& script, const std::string& stderrFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        execl(kBinary.c_str(), kBinary.c_str(), "--headless", "--no-ads", "--seed", "14", "--prefs",
              store.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string writeScript(const TempFolder& folder, const std::vector<std::string>& steps, bool withPrefs) {
    const std::string path = (folder.dir / "script.txt").string();
    std::ofstream out(path);
    for (const std::string& line : steps)
        out << line << (withPrefs ? "\nprefs\n" : "\n");
    return path;
}

// The median of three uninterrupted runs' wall time (the machine is shared); 0 when one failed.
double medianRunMs(const Store& seed, const std::vector<std::string>& steps, bool noStore = false) {
    std::array<double, 3> times{};
    for (double& ms : times) {
        TempFolder folder;
        seedStore(folder.store(), seed, noStore);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = startGame(folder.store(), writeScript(folder, steps, false), "/dev/null");
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

TEST(PurchaseKill, NoKillLeavesABrokenStoreOrAHalfPurchase) {
    const std::vector<Phase> list = phases();
    std::vector<double> windowMs;
    std::vector<std::set<Store>> passedThrough;

    // How long the game takes to start and end with nothing to do: the purchase phases are killed after
    // most of that, where their purchases are.
    const double startUpMs =
        medianRunMs({{"coin", kStartCoins}, {"CleanUpdated", 1}, {"lang", 3}}, {"frames 1"});
    ASSERT_GT(startUpMs, 0) << "a bare start failed";

    // Each phase once to its end, its store shown after every line: how long it runs, that it does
    // what the kills interrupt, and the stores a kill may leave.
    for (const Phase& phase : list) {
        windowMs.push_back(medianRunMs(phase.seed, phase.steps, phase.noStore));
        ASSERT_GT(windowMs.back(), 0) << phase.name << " did not run to its end";

        TempFolder shown;
        seedStore(shown.store(), phase.seed, phase.noStore);
        const game_run::GameRun run = game_run::runGame("--no-ads --seed 14 --prefs " + shown.store() +
                                                        " --script " + writeScript(shown, phase.steps, true));
        ASSERT_EQ(run.status, 0) << phase.name;
        ASSERT_EQ(run.replies.size(), phase.steps.size()) << phase.name;
        std::set<Store> stores{phase.seed};
        for (const json& reply : run.replies)
            stores.insert(reply.get<Store>());
        passedThrough.push_back(stores);

        std::string integrity;
        const Store done = readStore(shown.store(), integrity);
        ASSERT_EQ(integrity, "ok") << phase.name;
        EXPECT_EQ(done, run.replies.back().get<Store>()) << phase.name << ": the file and the game disagree";
        EXPECT_NE(done, phase.seed) << phase.name << " changed nothing";
        EXPECT_EQ(phase.check(done), "") << phase.name << " run to its end";
    }

    const int kills = envInt("RR_KILLS", 100);
    std::mt19937 random(14);
    std::map<std::string, std::array<int, 3>> outcomes; // untouched, in between, finished
    int failures = 0, blankFiles = 0;
    for (int k = 0; k < kills; ++k) {
        const size_t p = size_t(k) % list.size();
        const Phase& phase = list[p];
        const double from = std::min((phase.duringStartUp ? 0.4 : 0.8) * startUpMs, 0.5 * windowMs[p]);
        const double delayMs = std::uniform_real_distribution<double>(from, windowMs[p])(random);
        TempFolder folder;
        seedStore(folder.store(), phase.seed, phase.noStore);
        const pid_t pid = startGame(folder.store(), writeScript(folder, phase.steps, false),
                                    (folder.dir / "stderr.txt").string());
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        // A game killed before it created its store leaves nothing, and nothing is lost.
        if (phase.noStore && !std::filesystem::exists(folder.store())) {
            outcomes[phase.name][0]++;
            continue;
        }
        std::string integrity;
        bool blank = false;
        const Store after = readStore(folder.store(), integrity, phase.noStore ? &blank : nullptr);
        std::string fault = integrity == "ok" ? phase.check(after) : "integrity: " + integrity;
        if (blank) ++blankFiles;
        if (fault.empty() && phase.betweenSteps && !passedThrough[p].count(after))
            fault = "a store the uninterrupted run never had: " + json(after).dump();
        if (fault.empty()) {
            engine::log::Capture capture;
            engine::PrefsStore reopened(folder.store());
            if (!reopened.isPersistent() || !capture.lines.empty())
                fault = "the game would not use the store";
        }
        if (fault.empty() && phase.checkAfterRestart) {
            const pid_t again = startGame(folder.store(), writeScript(folder, phase.steps, false),
                                          (folder.dir / "stderr-again.txt").string());
            int againStatus = 0;
            waitpid(again, &againStatus, 0);
            const Store restarted = readStore(folder.store(), integrity);
            if (!WIFEXITED(againStatus) || WEXITSTATUS(againStatus) != 0)
                fault = "the next start failed";
            else
                fault = integrity == "ok" ? phase.checkAfterRestart(restarted) : "integrity: " + integrity;
            if (!fault.empty()) fault = "after a restart: " + fault;
        }
        if (!fault.empty()) {
            ++failures;
            ADD_FAILURE() << phase.name << ", kill " << k << " at " << delayMs << " ms: " << fault;
            continue;
        }
        const bool killed = WIFSIGNALED(status);
        outcomes[phase.name][after == phase.seed ? 0 : killed ? 1 : 2]++;
    }
    std::printf("%d kills, %d failures; a bare start takes %.0f ms\n", kills, failures, startUpMs);
    for (size_t p = 0; p < list.size(); ++p) {
        const auto& o = outcomes[list[p].name];
        std::printf(
            "  %-12s run %4.0f ms: %4d killed before a write, %4d killed after some, %4d ran out first\n",
            list[p].name.c_str(), windowMs[p], o[0], o[1], o[2]);
    }
    std::printf("  %d kills left a store file without its table yet (the next start fills it in)\n",
                blankFiles);
}

} // namespace
