// The ad manager's timers in the real game, headless, from its start in the loading scene: an attempt
// 180 s after it woke and every 180 s after that, one half a second after the battle loads and none
// after the menu loads, each followed 30 s later by "ReklamaON". An attempt shows its interstitial
// (headless, the service reports it shown at once) and the manager keeps its shown flag until the
// follow-up; with --no-ads nothing is ever ready, and the follow-ups still come.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

struct Step {
    double at;              // game time, seconds since the start
    const char* click;      // a control to click then, or none
    bool shownFlag = false; // otherwise: whether the manager's shown flag is up then
};

struct AdCase {
    const char* name;
    const char* options;
    std::vector<Step> steps; // in time order
    int shown;               // interstitials shown by the end
    int followUps;           // "ReklamaON" lines by the end
};

void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

int linesIn(const std::string& logFile, const std::string& line) {
    std::ifstream in(logFile);
    int n = 0;
    for (std::string l; std::getline(in, l);)
        n += l == line;
    return n;
}

class AdTimersScenario : public ::testing::TestWithParam<AdCase> {};

TEST_P(AdTimersScenario, AttemptsComeAtTheirTimesAndEachHasItsFollowUp) {
    const AdCase& c = GetParam();
    TempFolder folder;
    std::ostringstream script;
    double now = 0;
    size_t checks = 0;
    for (const Step& s : c.steps) {
        script << "wait " << s.at - now << "\n";
        now = s.at;
        if (s.click) {
            script << "click " << s.click << "\n";
        } else {
            script << "find Reklamy\n";
            ++checks;
        }
    }
    const std::string scriptFile = (folder.dir / "ads.txt").string();
    std::ofstream(scriptFile) << script.str() << "time\n";
    const std::string logFile = (folder.dir / "stderr.txt").string();

    const auto run = runGame(
        std::string(c.options) + " --prefs " + folder.store() + " --script " + scriptFile, "", logFile);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), checks + 1);
    EXPECT_NEAR(run.replies.back()["time"].get<double>(), now, 0.05);
    size_t reply = 0;
    for (const Step& s : c.steps) {
        if (s.click) continue;
        EXPECT_EQ(fieldsOf(run.replies[reply++], "Reklamy")["reklama"], s.shownFlag) << "at " << s.at << " s";
    }
    EXPECT_EQ(linesIn(logFile, "ads: interstitial shown"), c.shown);
    EXPECT_EQ(linesIn(logFile, "ReklamaON"), c.followUps);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AdTimersScenario,
    ::testing::Values(
        AdCase{"InTheMenu",
               "",
               {{179.9, nullptr, false},
                {180.1, nullptr, true},
                {209.9, nullptr, true},
                {210.1, nullptr, false}},
               1,
               1},
        // The battle at 100 s brings an attempt at 100.5 s, which leaves the 180 s cycle as it is; back in
        // the menu at 140 s, no attempt.
        AdCase{"ToTheBattleAndBack",
               "",
               {{100, "btnPlay"},
                {100.4, nullptr, false},
                {100.6, nullptr, true},
                {130.4, nullptr, true},
                {130.6, nullptr, false},
                {140, "btnCharSelect"},
                {140.6, nullptr, false},
                {179.9, nullptr, false},
                {180.1, nullptr, true}},
               2,
               1},
        AdCase{"WithoutAds", "--no-ads", {{180.1, nullptr, false}, {210.1, nullptr, false}}, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
