// The hat showcase in the real game, headless, played through its 3D buttons with tap-on and press-on
// as a finger would: the presses go through the pointer's pick of the buttons' colliders.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// The dummy's turn about the vertical from its local rotation [x, y, z, w].
double yawDegrees(const nlohmann::json& object) {
    const nlohmann::json q = fieldsOf(object, "Transform")["localRotation"];
    return 2.0 * std::atan2(q[1].get<double>(), q[3].get<double>()) * 180.0 / M_PI;
}

TEST(HatShowcaseScenario, TheButtonsStepHatsWearVariantsPoseAndTurnTheDummy) {
    TempFolder folder;
    const std::string script = (folder.dir / "hats.txt").string();
    std::ofstream(script) << "frames 2\n"
                             "find ShowcaseDummy\ntext HatName\n" // 0, 1
                             "tap-on nextHat\nframes 1\n"
                             "find ShowcaseDummy\ntext HatName\n"                                  // 2, 3
                             "find targetHat/Bowler variant1\nfind v2Target/Sky Bowler variant2\n" // 4, 5
                             "tap-on switchHat2\nframes 1\ntext HatName\n"                         // 6
                             "tap-on switchHat3\nframes 1\ntext HatName\n"                         // 7
                             "tap-on previewsHat\nframes 1\ntap-on previewsHat\nframes 1\n"
                             "find ShowcaseDummy\ntext HatName\n"                 // 8, 9
                             "tap-on cambiarPose\nframes 1\nfind ShowcaseDummy\n" // 10
                             "press-on rotateDummy1\nframes 30\nrelease 0 0\nframes 1\n"
                             "find ShowcaseDummy\n" // 11
                             "press-on rotateDummy2\nframes 11\nrelease 0 0\nframes 1\n"
                             "find ShowcaseDummy\n"; // 12
    const auto run = runGame("--scene showcase --prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 13u);
    const auto dummy = [&](size_t i) { return fieldsOf(run.replies[i], "DummyScript"); };

    EXPECT_EQ(dummy(0)["numHat"], 0);
    EXPECT_EQ(run.replies[1]["text"], "Top Hat");
    EXPECT_EQ(dummy(2)["numHat"], 1);
    EXPECT_EQ(run.replies[3]["text"], "Bowler");
    EXPECT_EQ(run.replies[4]["name"], "Bowler variant1") << "worn on the head";
    EXPECT_EQ(run.replies[5]["name"], "Sky Bowler variant2") << "the second variant on its shelf";
    EXPECT_EQ(run.replies[6]["text"], "Sky Bowler");
    EXPECT_EQ(run.replies[7]["text"], "Mint Bowler");
    EXPECT_EQ(dummy(8)["numHat"], 0) << "the second press of previous stays on hat 0";
    EXPECT_EQ(run.replies[9]["text"], "Top Hat");

    const int pose = dummy(8)["numPose"].get<int>();
    EXPECT_GE(pose, 1);
    EXPECT_LE(pose, 6) << "the hat buttons pick a random pose";
    EXPECT_EQ(dummy(10)["numPose"], pose % 8 + 1);
    const auto animator = fieldsOf(run.replies[10], "Animator");
    EXPECT_EQ(animator["currentState"], "pose" + std::to_string(pose % 8 + 1));

    // Held for the 29 frames after the press, two degrees each; then 10 frames the other way.
    EXPECT_NEAR(yawDegrees(run.replies[11]), 58.0, 1e-3);
    EXPECT_NEAR(yawDegrees(run.replies[12]), 38.0, 1e-3);
}

} // namespace
