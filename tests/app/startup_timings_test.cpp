// --startup-timings: the real game reports the steps of its start once the menu's first frame has
// run, in order, in a line its parser reads back; without the option it says nothing of them.
#include "app/startup_report.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status stays -1 until a run fills it in, so an unused value does not look like a successful
// exit.
struct Started {
    int status = -1;
    std::vector<std::string> lines; // what the game wrote on stderr
};

// Fourteen frames carry the game through the loading screen to the menu's first frame, where the
// report is due. The error output is copied into the result here because its file lies in the
// temporary folder, which ends with this function.
Started startToTheMenu(const std::string& options) {
    game_run::TempFolder folder;
    const auto script = folder.dir / "to-menu.txt";
    std::ofstream(script) << "frames 14\n";
    const auto err = folder.dir / "stderr.txt";
    const auto run = game_run::runGame(
        "--prefs " + folder.store() + " --script " + script.string() + " " + options, "", err.string());
    Started started;
    started.status = run.status;
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);)
        started.lines.push_back(line);
    return started;
}

TEST(StartupTimings, MarksEveryStepOfTheStartInOrderOnceTheMenuIsShown) {
    // Taken before the game starts, from the steady clock, so that it can be compared with the
    // moment of main that the game reports.
    const double before =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const Started started = startToTheMenu("--startup-timings");
    ASSERT_EQ(started.status, 0);
    std::vector<app::StartupReport> reports;
    // The game may write other lines to stderr; the parser turns those down, so only true reports
    // are collected.
    for (const std::string& line : started.lines)
        if (auto report = app::parseStartupReport(line)) reports.push_back(*report);
    ASSERT_EQ(reports.size(), 1u) << "one report, at the menu's first frame";
    const app::StartupReport& report = reports.front();

    std::vector<std::string> names;
    for (const auto& [name, ms] : report.marks)
        names.push_back(name);
    // Each scene has a build and a built mark. The loading screen's pair comes before the first
    // frame, the menu's pair after it and before the menu's own frame.
    EXPECT_EQ(names, (std::vector<std::string>{"window", "services", "content", "store", "build:loading",
                                               "built:loading", "first-frame", "build:charSelect",
                                               "built:charSelect", "menu-frame"}));
    double last = 0;
    for (const auto& [name, ms] : report.marks) {
        // Equal times are allowed, as two quick steps can come out the same in the report's
        // rounded milliseconds.
        EXPECT_GE(ms, last) << name;
        last = ms;
    }
    // main began within this test's run, on the clock the test reads too.
    EXPECT_GT(report.mainAtSeconds, before);
    // A generous bound, there to catch a moment taken from another clock or in another unit, not
    // to measure speed.
    EXPECT_LT(report.mainAtSeconds - before, 60.0);
}

TEST(StartupTimings, AreNotReportedUnlessAskedFor) {
    const Started started = startToTheMenu("");
    ASSERT_EQ(started.status, 0);
    for (const std::string& line : started.lines)
        EXPECT_EQ(line.find("startup"), std::string::npos) << line;
}

TEST(StartupTimings, TheParserTakesOnlyAWholeReport) {
    const std::string good =
        "startup (ms since main): window 1.50, build:charSelect 20.25, menu-frame 30.00; main at 12.500000 s "
        "on the monotonic clock";
    const auto report = app::parseStartupReport(good);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->marks.size(), 3u);
    // A mark is looked up by its whole name, colon included; a name that the line lacks, such as
    // store here, gives an empty result.
    EXPECT_DOUBLE_EQ(*report->at("build:charSelect"), 20.25);
    EXPECT_FALSE(report->at("store"));
    EXPECT_DOUBLE_EQ(report->mainAtSeconds, 12.5);
    // Each text breaks one thing. Dropping the last six characters takes off " clock", which shows
    // that the ending is required even when all the numbers are there.
    for (const std::string& bad : std::vector<std::string>{
             "Buyed 0items removed", good.substr(0, good.size() - 6),                   // cut short
             "startup (ms since main): window x; main at 1.0 s on the monotonic clock", // not a number
             "startup (ms since main): window 1.0; main at s on the monotonic clock",   // no moment
             "startup (ms since main): 1.0; main at 1.0 s on the monotonic clock",      // no name
         })
        EXPECT_FALSE(app::parseStartupReport(bad)) << bad;
}

} // namespace
