// The menu's links and its rating window in the real game, headless, as shipped: the maker's pages have
// no address yet and the app's identifier is the placeholder, so only the publisher's store search
// opens (a headless run logs the address it would open), and rating the game is never recorded: Later
// after Rate keeps only an earlier rating.
#include "engine/store/prefs_store.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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
    script << "frames 2\nclick OpenRateWindow\nframes 1\n";
    for (const Press& p : presses)
        script << "click " << p.control << "\nframes 1\n";
    script << "pref RateState\n";
    const std::string scriptFile = (folder.dir / "links.txt").string();
    std::ofstream(scriptFile) << script.str();
    const std::string logFile = (folder.dir / "stderr.txt").string();

    const auto run =
        runGame("--scene charSelect --prefs " + folder.store() + " --script " + scriptFile, "", logFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 1u);
    std::vector<std::string> expected;
    for (const Press& p : presses)
        expected.push_back(p.line);
    EXPECT_EQ(linkLines(logFile), expected);
    EXPECT_TRUE(run.replies[0]["value"].is_null()) << "nothing was rated";
}

// Rate, then Later: the shipped identifier rates nothing, so Later asks again later, unless the player
// had rated already (a store from a build with the real identifier), which stays recorded.
TEST(MenuRatingScenario, RateLaterAfterRateAppStoresLaterUnlessRatedAndClosesTheWindow) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int after;
    };
    for (const Case& c : {Case{"never answered", std::nullopt, 1}, Case{"rated before", 2, 2}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            engine::PrefsStore prefs(folder.store());
            prefs.setInt("CleanUpdated", 1);
            if (c.stored) prefs.setInt("RateState", *c.stored);
        }
        const std::string scriptFile = (folder.dir / "rate.txt").string();
        std::ofstream(scriptFile) << "frames 2\nclick OpenRateWindow\nframes 1\nclick RateApp\n"
                                     "frames 1\npref RateState\nclick RateLater\nframes 1\npref RateState\n"
                                     "find RateWindow\nfind Menu\n";
        const auto run = runGame("--scene charSelect --prefs " + folder.store() + " --script " + scriptFile);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.replies.size(), 4u);
        EXPECT_EQ(run.replies[0]["value"], c.stored ? nlohmann::json(*c.stored) : nlohmann::json(nullptr))
            << "Rate changed nothing";
        EXPECT_EQ(run.replies[1]["value"], c.after);
        EXPECT_EQ(run.replies[2]["activeSelf"], false);
        EXPECT_EQ(run.replies[3]["activeSelf"], true);
    }
}

} // namespace
