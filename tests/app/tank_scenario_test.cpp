// A whole tank visit in the real game, headless: the tank marker placed on the floor calls in the tank,
// which drives in past its stop line, fires exactly its shots with a camera shake at each, backs out and
// is gone, all within 30 s, and leaves the dummy on its stand. The script is written here, because the
// tank's weapon index is looked up in the shipped catalogue by its id.
#include "content/catalogue/weapon_catalogue.h"
#include "support/fresh_folder.h"
#include "support/game_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;

// One sample of the visit, every 0.1 s of game time.
struct Sample {
    bool tank = false;
    double x = 0;
    int shots = 0;
    bool attacking = false;
    bool shaking = false;
};

TEST(TankScenario, AVisitDrivesInFiresEveryShotWithAShakeDrivesOffAndIsGone) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded)) << std::get<std::string>(loaded);
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    int index = -1;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == "tank") index = int(i);
    ASSERT_GE(index, 0) << "the catalogue has a tank";
    const content::KindValues& tank = weapons[size_t(index)].launcher.values;
    const int atkNumMax = tank.whole("atkNumMax", 5);
    const int scoreAtk = tank.whole("scoreAtk", 10);
    const float posXstop = tank.number("posXstop");

    const test_support::FreshFolder fresh("rr-tank-scenario");
    const std::filesystem::path& dir = fresh.path();
    const std::string script = (dir / "tank.txt").string();
    constexpr int kSamples = 300; // 30 s
    {
        std::ofstream s(script);
        s << "load game\nwait 0.6\nweapon " << index << "\n";
        s << "find Dummy/Stand/Post\nfind Dummy/Chest\ntagged MainCamera\n";
        s << "press 640 600\nframes 1\nrelease 640 600\n";
        for (int i = 0; i < kSamples; ++i)
            s << "wait 0.1\ntagged atkTank\ntagged MainCamera\n";
        s << "find Dummy/Stand/Post\nfind Dummy/Chest\nfind gameManage\n";
    }
    GameRun run = runGame("--prefs " + (dir / "prefs.sqlite").string() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), size_t(3 + 2 * kSamples + 3));

    const nlohmann::json restCamera = run.replies[2][0]["position"];
    std::vector<Sample> visit;
    for (int i = 0; i < kSamples; ++i) {
        const nlohmann::json& tanks = run.replies[size_t(3 + 2 * i)];
        const nlohmann::json& camera = run.replies[size_t(4 + 2 * i)][0];
        Sample s;
        s.shaking = fieldsOf(camera, "cameraJump")["cameraJumpDO"].get<bool>();
        ASSERT_LE(tanks.size(), 1u) << "one tank at a time";
        if (!tanks.empty()) {
            const nlohmann::json t = fieldsOf(tanks[0], "atkTank");
            s.tank = true;
            s.x = tanks[0]["position"][0].get<double>();
            s.shots = t["atkNum"].get<int>();
            s.attacking = t["stopDO"].get<bool>();
        }
        visit.push_back(s);
    }

    // In: from the first sample, x grows until the tank stands past the stop line.
    ASSERT_TRUE(visit.front().tank) << "called in by the press";
    size_t stop = 0;
    while (stop < visit.size() && visit[stop].tank && !visit[stop].attacking)
        ++stop;
    ASSERT_LT(stop, visit.size());
    ASSERT_TRUE(visit[stop].tank);
    EXPECT_GT(visit[stop].x, posXstop);
    for (size_t i = 1; i < stop; ++i)
        EXPECT_GT(visit[i].x, visit[i - 1].x);

    // Exactly atkNumMax shots, each starting a shake of its own.
    int shakes = 0, shotsSeen = 0;
    for (size_t i = 1; i < visit.size(); ++i) {
        const bool started = visit[i].shaking && !visit[i - 1].shaking;
        const int newShots = visit[i].tank ? visit[i].shots - visit[i - 1].shots : 0;
        EXPECT_LE(newShots, 1);
        EXPECT_EQ(started, newShots == 1) << "sample " << i;
        shakes += started;
        shotsSeen += newShots;
    }
    EXPECT_EQ(shotsSeen, atkNumMax);
    EXPECT_EQ(shakes, atkNumMax);
    const nlohmann::json& manager = run.replies[run.replies.size() - 1];
    EXPECT_EQ(fieldsOf(manager, "gameManage")["coinCount"].get<int>(), atkNumMax * scoreAtk)
        << "every shell hit the dummy";

    // Out: backing away after the last shot, then gone for good, the camera at rest again.
    size_t last = stop;
    while (last < visit.size() && visit[last].tank && visit[last].shots < atkNumMax)
        ++last;
    size_t gone = last;
    while (gone < visit.size() && visit[gone].tank)
        ++gone;
    ASSERT_LT(gone, visit.size()) << "the tank left within 30 s";
    for (size_t i = last + 2; i < gone; ++i)
        EXPECT_LT(visit[i].x, visit[i - 1].x);
    for (size_t i = gone; i < visit.size(); ++i)
        EXPECT_FALSE(visit[i].tank);
    EXPECT_FALSE(visit.back().shaking);
    EXPECT_EQ(run.replies[run.replies.size() - 4][0]["position"], restCamera) << "the camera is back at rest";

    // The dummy's stand never moved, and the dummy still hangs on it.
    EXPECT_EQ(run.replies[run.replies.size() - 3]["position"], run.replies[0]["position"]);
    const nlohmann::json before = run.replies[1]["position"],
                         after = run.replies[run.replies.size() - 2]["position"];
    double moved = 0;
    for (int k = 0; k < 3; ++k)
        moved += (after[k].get<double>() - before[k].get<double>()) *
                 (after[k].get<double>() - before[k].get<double>());
    EXPECT_LT(moved, 0.3 * 0.3);
}

} // namespace
