// The loading scene played through the real game binary, headless: the bar fills while the menu
// loads behind it, the menu takes over within a few frames, and the ad manager made in the loading
// scene lives on in the menu.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

TEST(LoadingScenario, TheBarFillsAndTheMenuTakesOverWithTheAdManager) {
    TempFolder folder;
    const std::string script = (folder.dir / "loading.txt").string();
    std::ofstream(script) << "frames 1\nfind ProgressBar/Fill\nframes 4\nfind ProgressBar/Fill\n"
                             "text LoadingText\nframes 30\nfind gameManage\nfind Reklamy\n";
    const auto run = runGame("--scene loading --prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    const double early = fieldsOf(run.replies[0], "Image")["fillAmount"];
    const double later = fieldsOf(run.replies[1], "Image")["fillAmount"];
    EXPECT_GT(early, 0.0);
    EXPECT_GT(later, early) << "the bar grows while the scene is held";
    EXPECT_LT(later, 1.0);
    EXPECT_EQ(run.replies[2]["text"], "Loading...");
    EXPECT_FALSE(fieldsOf(run.replies[3], "gameManage_charSelect").is_null()) << "the menu took over";
    EXPECT_FALSE(fieldsOf(run.replies[4], "Reklamy").is_null()) << "the ad manager survived the load";
}

} // namespace
