// Reduced motion in the real game, headless: the settings' toggle stores its choice, shows it again
// at the next start of the game and takes it back; the battle started after it reads it; a tank's
// visit shakes the camera at each shot with it off and never with it on, its shots the same.
#include "content/catalogue/weapon_catalogue.h"
#include "engine/store/prefs_store.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

namespace {

using game_run::fieldsOf;
using game_run::GameRun;
using game_run::runGame;
using game_run::TempFolder;

bool isOn(const nlohmann::json& toggle) {
    return fieldsOf(toggle, "Toggle")["isOn"].get<bool>();
}

TEST(ReducedMotionScenario, TheToggleIsStoredShownAtTheNextStartAndReadByTheBattle) {
    TempFolder folder;
    const std::string first = (folder.dir / "first.txt").string();
    std::ofstream(first)
        << "wait 1\nclick ShowSettings\nframes 1\nfind ReducedMotion\nclick ReducedMotion\n"
           "frames 1\npref ReducedMotion\nfind ReducedMotion\nclick ShowMenu\nclick btnPlay\n"
           "frames 2\ntagged MainCamera\n";
    GameRun run = runGame("--prefs " + folder.store() + " --script " + first);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_FALSE(isOn(run.replies[0])) << "off on a first start";
    EXPECT_EQ(run.replies[1]["value"], 1);
    EXPECT_TRUE(isOn(run.replies[2]));
    ASSERT_EQ(run.replies[3].size(), 1u);
    EXPECT_EQ(fieldsOf(run.replies[3][0], "cameraJump")["_reducedMotion"], true) << "the battle read it";

    // The next start of the game, through its loading scene.
    const std::string second = (folder.dir / "second.txt").string();
    std::ofstream(second) << "wait 1\nclick ShowSettings\nframes 1\nfind ReducedMotion\nclick ReducedMotion\n"
                             "frames 1\npref ReducedMotion\nclick ShowMenu\nclick ShowSettings\nframes 1\n"
                             "find ReducedMotion\n";
    run = runGame("--prefs " + folder.store() + " --script " + second);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 3u);
    EXPECT_TRUE(isOn(run.replies[0])) << "restored";
    EXPECT_EQ(run.replies[1]["value"], 0) << "and taken back";
    EXPECT_FALSE(isOn(run.replies[2])) << "the window shows it again when it opens";
}

// A tank's visit with the store holding the choice: its shots, and the samples of the camera every
// 0.1 s that saw a shake start or the camera off its rest.
struct Visit {
    int shots = 0;
    int shakes = 0;
    int movedSamples = 0;
};

Visit tankVisit(int reducedMotion) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    EXPECT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
    if (!std::holds_alternative<content::WeaponCatalogue>(loaded)) return {};
    const auto& weapons = std::get<content::WeaponCatalogue>(loaded).weapons;
    int index = -1;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].id == "tank") index = int(i);
    EXPECT_GE(index, 0) << "the catalogue has a tank";

    TempFolder folder;
    engine::PrefsStore(folder.store()).setInt("ReducedMotion", reducedMotion);
    const std::string script = (folder.dir / "tank.txt").string();
    constexpr int kSamples = 300; // 30 s, time for a whole visit
    {
        std::ofstream s(script);
        s << "load game\nwait 0.6\nweapon " << index << "\ntagged MainCamera\npress 640 600\nframes 1\n"
          << "release 640 600\n";
        for (int i = 0; i < kSamples; ++i)
            s << "wait 0.1\ntagged MainCamera\n";
        s << "find gameManage\n";
    }
    const GameRun run = runGame("--prefs " + folder.store() + " --script " + script);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.replies.size(), size_t(kSamples + 2));
    if (run.replies.size() != size_t(kSamples + 2)) return {};
    Visit v;
    const nlohmann::json rest = run.replies[0][0]["position"];
    bool wasShaking = false;
    for (int i = 1; i <= kSamples; ++i) {
        const nlohmann::json& camera = run.replies[size_t(i)][0];
        const bool shaking = fieldsOf(camera, "cameraJump")["cameraJumpDO"].get<bool>();
        v.shakes += shaking && !wasShaking;
        wasShaking = shaking;
        v.movedSamples += camera["position"] != rest;
    }
    // Every shell of the visit hits the dummy: its coins count the shots.
    const auto& tank = weapons[size_t(index)].launcher.values;
    v.shots = fieldsOf(run.replies.back(), "gameManage")["coinCount"].get<int>() / tank.whole("scoreAtk", 10);
    return v;
}

TEST(ReducedMotionScenario, ATanksShotsShakeTheCameraOnlyWithReducedMotionOff) {
    const Visit off = tankVisit(0);
    EXPECT_GT(off.shots, 0);
    EXPECT_EQ(off.shakes, off.shots) << "a shake at each shot";
    EXPECT_GT(off.movedSamples, 0);

    const Visit on = tankVisit(1);
    EXPECT_EQ(on.shots, off.shots) << "the same visit";
    EXPECT_EQ(on.shakes, 0);
    EXPECT_EQ(on.movedSamples, 0) << "the camera never left its rest";
}

} // namespace
