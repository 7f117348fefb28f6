// The showcase scene in the real game, headless: the menu's OpenShowcase leads there, and its btnBack,
// or Escape, back to the menu; --scene starts it too.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// Replies 0 and 2 are taken in the showcase, 1 and 3 after leaving it. The two frames after each
// click or key give the scene change time to happen before the next find.
TEST(ShowcaseScenario, TheMenuLeadsThereAndItsBackButtonAndEscapeLeadBack) {
    TempFolder folder;
    const std::string script = (folder.dir / "showcase.txt").string();
    std::ofstream(script) << "load charSelect\nframes 2\nclick OpenShowcase\nframes 2\nfind btnBack\n"
                             "click btnBack\nframes 2\nfind gameManage\n"
                             "click OpenShowcase\nframes 2\nfind btnBack\nkey escape\nframes 2\nfind gameManage\n";
    const auto run = runGame("--prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_TRUE(run.replies[0]["activeInHierarchy"].get<bool>()) << "the showcase's way back";
    // The component is checked and not just the object, because the battle scene has an object
    // called gameManage too; this component tells the menu apart.
    EXPECT_FALSE(fieldsOf(run.replies[1], "gameManage_charSelect").is_null()) << "btnBack leads to the menu";
    EXPECT_TRUE(run.replies[2]["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(fieldsOf(run.replies[3], "gameManage_charSelect").is_null()) << "so does Escape";
}

// Nothing is loaded or clicked here, so the btnBack found can only come from the scene named on
// the command line.
TEST(ShowcaseScenario, StartsByName) {
    TempFolder folder;
    const std::string script = (folder.dir / "start.txt").string();
    std::ofstream(script) << "frames 2\nfind btnBack\n";
    const auto run = runGame("--scene showcase --prefs " + folder.store() + " --script " + script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 1u);
    EXPECT_TRUE(run.replies[0]["activeInHierarchy"].get<bool>());
}

} // namespace
