// The menu's dummy turned by drags in the real game, headless (tests/scenarios/menu_drag_turn.txt).
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// How far the dummy has turned about its up axis, from where its right forearm is (on the +x side of
// the axis before any turn); a turn to the right is positive.
double turnOf(const nlohmann::json& forearm) {
    const double x = forearm["position"][0], z = forearm["position"][2];
    return std::atan2(-z, x) * 180.0 / std::numbers::pi;
}

TEST(MenuDragTurnScenario, ADragBesideTheControlsTurnsTheDummyByItsWidthAndOneFromAButtonDoesNot) {
    TempFolder folder;
    const auto run =
        runGame("--prefs " + folder.store() + " --script " RR_TEST_DIR "/scenarios/menu_drag_turn.txt");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 6u);
    EXPECT_NEAR(turnOf(run.replies[0]), 0.0, 0.1);
    EXPECT_NEAR(turnOf(run.replies[1]), 90.0, 0.1) << "a quarter of the screen's width";
    EXPECT_NEAR(turnOf(run.replies[2]), 135.0, 0.1) << "an eighth more; the upward part turns nothing";
    EXPECT_EQ(run.replies[3]["activeSelf"], false) << "released on Lootboxes, the drag did not press it";
    EXPECT_NEAR(turnOf(run.replies[4]), 135.0, 0.1) << "a drag that starts on Play";
    EXPECT_NEAR(run.replies[0]["position"][1].get<double>(), run.replies[4]["position"][1].get<double>(),
                1e-4);
    EXPECT_FALSE(fieldsOf(run.replies[5], "gameManage_charSelect").is_null())
        << "released beside it, Play did not start the battle";
}

} // namespace
