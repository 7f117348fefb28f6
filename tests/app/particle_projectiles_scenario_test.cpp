// The three particle-projectile guns of the catalogue in the real battle, headless: each one's shots
// reach the dummy and pay at most once per launch, and all of them are back in the pool, their
// effects dropped as their variant says, once the gun is gone.
#include "support/fresh_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using nlohmann::json;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The catalogue's entry of that id and its index: the order of the list is not ours to rely on.
std::pair<int, json> catalogueEntry(const std::string& id) {
    json weapons = json::parse(readFile(RR_TEST_DIR "/../content/data/weapons.json"))["weapons"];
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]["id"] == id) return {int(i), weapons[i]};
    return {-1, nullptr};
}

std::vector<json> runScript(const std::string& script, int& status) {
    const test_support::FreshFolder fresh("rr-fx");
    const std::filesystem::path& dir = fresh.path();
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string(RR_BINARY_DIR) + "/app/ragdoll-range --headless --prefs " +
                            (dir / "prefs.sqlite").string() + " --script " + (dir / "script.txt").string() +
                            " 2>/dev/null";
    std::vector<json> replies;
    status = -1;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::string out;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
            out.append(buf.data(), n);
        int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) replies.push_back(json::parse(line, nullptr, false));
    }
    return replies;
}

json fieldsOf(const json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

void collectNamed(const json& objects, const std::string& name, std::vector<json>& out) {
    for (const auto& o : objects) {
        if (o["name"] == name) out.push_back(o);
        collectNamed(o["children"], name, out);
    }
}

struct Case {
    std::string id;
    bool returnDropsEffects;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.id; }
};

class ParticleProjectileScenario : public ::testing::TestWithParam<Case> {};

TEST_P(ParticleProjectileScenario, ShotsPayAtMostOncePerLaunchAndAllGoBackToThePool) {
    const Case c = GetParam();
    auto [index, entry] = catalogueEntry(c.id);
    ASSERT_GE(index, 0) << c.id << " is in the catalogue";
    const double atkCD = entry["gun"]["atkCD"].get<double>();
    const int score = entry["gun"]["scoreAtk"].get<int>();

    std::string script = readFile(RR_TEST_DIR "/scenarios/particle_projectile_fire.txt");
    script.replace(script.find("@WEAPON@"), 8, std::to_string(index));
    int status = 0;
    std::vector<json> replies = runScript(script, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 3u);

    // Shots still in flight at the release may land after it; none is fired then.
    const int coins = fieldsOf(replies[1], "gameManage")["coinCount"].get<int>();
    const int launches = int(std::floor((3.0 + 1.0 / 30.0) / atkCD)) + 1;
    EXPECT_GT(fieldsOf(replies[0], "gameManage")["coinCount"].get<int>(), 0) << "the shots reach the dummy";
    EXPECT_EQ(coins % score, 0);
    EXPECT_LE(coins / score, launches) << "at most one payment per launch";
    EXPECT_GE(coins / score, launches / 2) << "most shots land";

    std::vector<json> copies;
    collectNamed(replies[2], c.id + " projectile", copies);
    ASSERT_GE(copies.size(), 10u);
    for (const json& copy : copies) {
        EXPECT_EQ(copy["activeSelf"], false) << "back in the pool";
        if (c.returnDropsEffects) {
            EXPECT_TRUE(copy["children"].empty()) << "its effects are dropped";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, ParticleProjectileScenario,
                         ::testing::Values(Case{"arcane_wand", true}, Case{"facet_blaster", true},
                                           Case{"retro_raygun", false}),
                         [](const auto& p) { return p.param.id; });

} // namespace
