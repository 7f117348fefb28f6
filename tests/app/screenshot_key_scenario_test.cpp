// F12 in the real game, headless: in the loading scene, the menu and the battle it logs that there is
// no picture to save, makes no folder, and the game goes on.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using game_run::runGame;
using game_run::TempFolder;

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ScreenshotKeyScenario, HeadlessF12LogsThatThereIsNoPictureToSaveInEveryScene) {
    TempFolder folder;
    const std::filesystem::path home = folder.dir / "home";
    std::filesystem::create_directories(home);
    const std::string script = (folder.dir / "f12.txt").string();
    // The first press lands while the loading scene is up: the game starts there.
    std::ofstream(script) << "key f12\nframes 1\nwait 1\nfind gameManage\nkey f12\nframes 1\n"
                             "load game\nwait 0.6\nkey f12\nframes 1\nfind gameManage\n";
    const std::string errFile = (folder.dir / "stderr.txt").string();
    const auto run =
        runGame("--prefs " + folder.store() + " --script " + script,
                "HOME=" + home.string() + " XDG_PICTURES_DIR=" + (home / "Shots").string(), errFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 2u);
    EXPECT_FALSE(game_run::fieldsOf(run.replies[0], "gameManage_charSelect").is_null());
    EXPECT_FALSE(game_run::fieldsOf(run.replies[1], "gameManage").is_null());

    std::vector<size_t> notSaved;
    size_t menuStart = 0;
    const std::vector<std::string> lines = linesOf(errFile);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] ==
            "warning: screenshot not saved: there is no picture to save (headless runs draw nothing)")
            notSaved.push_back(i);
        if (lines[i].rfind("Buyed ", 0) == 0) menuStart = i;
    }
    ASSERT_EQ(notSaved.size(), 3u) << "one line a press";
    EXPECT_LT(notSaved[0], menuStart) << "the first press in the loading scene, before the menu started";
    EXPECT_FALSE(std::filesystem::exists(home / "Shots"));
    EXPECT_FALSE(std::filesystem::exists(home / "Pictures"));
}

} // namespace
