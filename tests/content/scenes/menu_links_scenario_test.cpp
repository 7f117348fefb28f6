// The menu's links and its rating window in the real game, headless, as shipped: the maker's pages have
// no address yet and the app's identifier is the placeholder, so only the publisher's store search
// opens (a headless run logs the address it would open), and rating the game is never recorded.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// The lines of a run's log that a link press writes, in order.
std::vector<std::string> linkLines(const std::string& logFile) {
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("open URL") || line.find("link") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(MenuLinksScenario, EachLinkOpensItsAddressOrSaysItHasNoneAndRateAppWarnsOfThePlaceholder) {
    struct Press {
        const char* control;
        const char* line;
    };
    const Press presses[] = {
        {"Facebook", "warning: Facebook: this link has no address set; nothing was opened"},
        {"Gplus", "warning: Gplus: this link has no address set; nothing was opened"},
        {"Youtube", "warning: Youtube: this link has no address set; nothing was opened"},
        {"MoreGames", "open URL: market://search?q=pub:Quorlabs"},
        {"RateApp", "warning: UIMain: You didn't replace your app links!"},
    };
    TempFolder folder;
    std::ostringstream script;
    script << "load charSelect\nframes 2\nclick OpenRateWindow\nframes 1\n";
    for (const Press& p : presses)
        script << "click " << p.control << "\nframes 1\n";
    script << "pref RateState\n";
    const std::string scriptFile = (folder.dir / "links.txt").string();
    std::ofstream(scriptFile) << script.str();
    const std::string logFile = (folder.dir / "stderr.txt").string();

    const auto run = runGame("--prefs " + folder.store() + " --script " + scriptFile, "", logFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 1u);
    std::vector<std::string> expected;
    for (const Press& p : presses)
        expected.push_back(p.line);
    EXPECT_EQ(linkLines(logFile), expected);
    EXPECT_TRUE(run.replies[0]["value"].is_null()) << "nothing was rated";
}

} // namespace
