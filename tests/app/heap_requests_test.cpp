// The warm game asks the heap for nothing: the real game binary, headless, with the heap counter
// preloaded (bench/support/heap_requests.h), plays tests/scenarios/heap_requests.txt fed line by line
// on its standard input. After each `time` reply the game waits for its next line, so the counter it
// keeps in a shared file stands still while this test reads it. Twenty seconds of pistol fire and
// twenty with the pointer held may cost no more than the periodic saves in them; so may twenty
// seconds of each particle-projectile gun; so may twenty seconds with the weapon selector open.
//
// The preloaded counter replaces malloc, which the address sanitizer owns: this test carries the
// CTest label "preload" and the sanitizer build leaves it out.
#include "bench/support/heap_requests.h"
#include "support/fresh_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// SQLite's cost of one committed write of the coin count (measured: 5, at times 6); the periodic
// save is allowed "a few", and this is the ceiling.
constexpr uint64_t kRequestsPerSave = 8;

struct Reply {
    nlohmann::json json;
    uint64_t requests = 0; // the game's heap requests when it had written this reply
};

// The game as a child process: a line written to its standard input, a reply read back.
class PreloadedGame {
public:
    explicit PreloadedGame(const fs::path& dir) : counterFile_(dir / "heap-counter") {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);

        const std::string binary = std::string(RR_BINARY_DIR) + "/app/ragdoll-range";
        const std::string prefs = (dir / "prefs.sqlite").string();
        std::vector<std::string> args = {binary, "--headless", "--prefs", prefs, "--script", "-"};
        std::vector<std::string> env = {"LD_PRELOAD=" RR_HEAP_COUNTER_PRELOAD,
                                        "RR_HEAP_COUNTER_FILE=" + counterFile_.string()};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("LD_PRELOAD=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        for (auto& e : env)
            envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(in[1]);
            close(out[0]);
            return;
        }
        // A game that stops early must not kill this test with SIGPIPE; its writes then just fail.
        std::signal(SIGPIPE, SIG_IGN);
        toGame_ = fdopen(in[1], "w");
        fromGame_ = fdopen(out[0], "r");
    }
    ~PreloadedGame() {
        if (toGame_) fclose(toGame_);
        if (fromGame_) fclose(fromGame_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    bool running() const { return pid_ > 0 && toGame_ && fromGame_; }

    bool send(const std::string& line) {
        return std::fputs((line + "\n").c_str(), toGame_) >= 0 && std::fflush(toGame_) == 0;
    }

    // The next reply, with the counter as it stands while the game waits for its next line.
    bool reply(Reply& r) {
        char* line = nullptr;
        size_t capacity = 0;
        const ssize_t n = getline(&line, &capacity, fromGame_);
        const std::string text = n > 0 ? std::string(line, size_t(n)) : std::string();
        std::free(line);
        if (n <= 0) return false;
        r.json = nlohmann::json::parse(text, nullptr, false);
        bench_support::HeapCounterFile counts{};
        std::ifstream file(counterFile_, std::ios::binary);
        if (!file.read(reinterpret_cast<char*>(&counts), sizeof counts) ||
            counts.magic != bench_support::HeapCounterFile::kMagic)
            return false;
        r.requests = counts.requests;
        return true;
    }

    // Closes the game's input (the script ends) and gives its exit status.
    int finish() {
        fclose(toGame_);
        toGame_ = nullptr;
        int raw = 0;
        if (waitpid(pid_, &raw, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    fs::path counterFile_;
    pid_t pid_ = -1;
    FILE* toGame_ = nullptr;
    FILE* fromGame_ = nullptr;
};

bool isQuery(const std::string& line) {
    const std::string word = line.substr(0, line.find(' '));
    for (const char* q : {"find", "time", "pref", "prefs", "tagged", "dump", "text"})
        if (word == q) return true;
    return false;
}

nlohmann::json fieldsOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

struct Phase {
    const char* name;
    uint64_t requests = 0;
    long frames = 0;
    long saves = 0;
    long hits = 0;
};

// One phase from its replies: the manager before, `time` A, `time` A' (after `wait 0`), `time` B,
// the manager after. A' - A is what the commands cost without a frame; it is taken out of B - A'.
Phase measure(const char* name, const std::vector<Reply>& r, size_t before, int scoreAtk) {
    Phase p{name};
    const Reply &a = r[before + 1], &a2 = r[before + 2], &b = r[before + 3];
    p.requests = (b.requests - a2.requests) - (a2.requests - a.requests);
    p.frames = b.json["frames"].get<long>() - a2.json["frames"].get<long>();
    const auto m0 = fieldsOf(r[before].json, "gameManage"), m1 = fieldsOf(r[before + 4].json, "gameManage");
    // Each save moves the next one on by the save period.
    p.saves = std::lround((m1["timeTemp"].get<double>() - m0["timeTemp"].get<double>()) /
                          m0["saveCD"].get<double>());
    p.hits = (m1["coinCount"].get<long>() - m0["coinCount"].get<long>()) / std::max(scoreAtk, 1);
    return p;
}

// Plays the scenario with `gun` placed: "Pistol" as the script stands, any other gun of the catalogue
// chosen by its index after the scene is loaded.
void playFireAndHold(const std::string& gun, int weaponIndex) {
    const test_support::FreshFolder fresh("rr-heap");
    const fs::path& dir = fresh.path();
    std::vector<Reply> replies;
    int status = -1;
    {
        PreloadedGame game(dir);
        ASSERT_TRUE(game.running()) << "could not start " RR_BINARY_DIR "/app/ragdoll-range";
        std::ifstream script(RR_TEST_DIR "/scenarios/heap_requests.txt");
        ASSERT_TRUE(script) << "no scenario script";
        for (std::string line; std::getline(script, line);) {
            line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (line == "find Pistol") line = "find " + gun;
            ASSERT_TRUE(game.send(line)) << "the game stopped before: " << line;
            if (line == "load game" && weaponIndex > 0) {
                ASSERT_TRUE(game.send("weapon " + std::to_string(weaponIndex)));
            }
            if (!isQuery(line)) continue;
            Reply r;
            ASSERT_TRUE(game.reply(r)) << "no reply, or no heap counter in " << dir << ", after: " << line
                                       << " (is the counter preloaded, and not a sanitizer build?)";
            replies.push_back(std::move(r));
        }
        status = game.finish();
    }
    ASSERT_EQ(status, 0);
    // find the gun, then for each phase: the manager, three times, the manager.
    ASSERT_EQ(replies.size(), 11u);

    const auto heldGun = fieldsOf(replies[0].json, "gun");
    const int scoreAtk = heldGun["scoreAtk"].get<int>();
    const double shots = 20.0 / heldGun["atkCD"].get<double>();
    const std::string fireName = gun + " fire";
    const Phase fire = measure(fireName.c_str(), replies, 1, scoreAtk);
    const Phase held = measure("pointer held", replies, 6, scoreAtk);

    // The phases are what they claim: the gun hit the dummy all along, and later the pointer was held
    // with nothing placed.
    EXPECT_GE(double(fire.hits), 0.8 * shots) << "most of the " << gun << "'s shots should hit the dummy";
    const auto control = fieldsOf(replies[10].json, "control");
    EXPECT_EQ(control["_touchingScreen"], true);
    EXPECT_TRUE(control["atkObjTemp"].is_null());

    for (const Phase& p : {fire, held}) {
        EXPECT_EQ(p.frames, 1200) << p.name;
        EXPECT_GE(p.saves, 3) << p.name << ": the save period should fall into twenty seconds";
        EXPECT_LE(p.requests, uint64_t(p.saves) * kRequestsPerSave)
            << p.name << ": " << p.requests << " heap requests in " << p.frames << " frames with " << p.saves
            << " saves and " << p.hits << " scoring hits";
        std::printf("%s: %llu heap requests in %ld frames, %ld periodic saves, %ld scoring hits\n", p.name,
                    (unsigned long long)p.requests, p.frames, p.saves, p.hits);
    }
}

TEST(HeapRequests, TwentySecondsOfFireAndOfAHeldPointerCostNoMoreThanTheirSaves) {
    playFireAndHold("Pistol", 0);
}

// The particle projectiles spawn a body, a flash and an impact at every shot, all copies of effect
// templates: once warm, those come from recycled memory too.
TEST(HeapRequests, ParticleProjectileGunsCostNoMoreThanTheirSaves) {
    std::ifstream file(RR_TEST_DIR "/../content/data/weapons.json");
    const nlohmann::json weapons = nlohmann::json::parse(file, nullptr, false)["weapons"];
    for (const char* id : {"arcane_wand", "facet_blaster", "retro_raygun"}) {
        SCOPED_TRACE(id);
        int index = -1;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i]["id"] == id) index = int(i);
        ASSERT_GE(index, 0) << id << " is in the catalogue";
        playFireAndHold(weapons[size_t(index)]["name"].get<std::string>(), index);
    }
}

// The weapon selector open on its gun list, with every weapon button built and laid out, its tabs
// and page buttons shown: after a few seconds to warm up, its frames cost no more than the saves.
TEST(HeapRequests, FramesWithTheSelectorOpenCostNoMoreThanTheirSaves) {
    const test_support::FreshFolder fresh("rr-heap-selector");
    const fs::path& dir = fresh.path();
    const std::vector<std::string> script = {"load game",
                                             "wait 0.6",
                                             "click ShowWeaponsSelector",
                                             "click ShowList1",
                                             "find WeaponsSelector",
                                             "wait 5",
                                             "find gameManage",
                                             "time",
                                             "wait 0",
                                             "time",
                                             "wait 20",
                                             "time",
                                             "find gameManage"};
    std::vector<Reply> replies;
    int status = -1;
    {
        PreloadedGame game(dir);
        ASSERT_TRUE(game.running()) << "could not start " RR_BINARY_DIR "/app/ragdoll-range";
        for (const std::string& line : script) {
            ASSERT_TRUE(game.send(line)) << "the game stopped before: " << line;
            if (!isQuery(line)) continue;
            Reply r;
            ASSERT_TRUE(game.reply(r)) << "no reply after: " << line;
            replies.push_back(std::move(r));
        }
        status = game.finish();
    }
    ASSERT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_EQ(replies[0].json["activeInHierarchy"], true) << "the selector is open";
    const Phase open = measure("selector open", replies, 1, 1);
    EXPECT_EQ(open.frames, 1200);
    EXPECT_GE(open.saves, 3);
    EXPECT_LE(open.requests, uint64_t(open.saves) * kRequestsPerSave)
        << open.requests << " heap requests in " << open.frames << " frames with " << open.saves << " saves";
    std::printf("selector open: %llu heap requests in %ld frames, %ld periodic saves\n",
                (unsigned long long)open.requests, open.frames, open.saves);
}

} // namespace
