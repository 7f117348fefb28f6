// The game's command line. Bad arguments are reported with the usage text (exit status 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string prefsPath; // empty: the default store (desktop) or a temporary one (headless)
    std::string scene;     // empty: the game's first scene
    std::optional<unsigned long long> seed;
    std::string deviceLanguage; // English language name, as a platform reports it
    std::string locale;         // culture tag for numbers and upper case
    std::string script;         // file, or "-" for standard input
    std::string screenshot;
    double screenshotAfter = -1;
    std::optional<int> weapon; // the selected weapon index at the start of the battle
    bool noAds = false;
    bool fullscreen = false;
    bool startupTimings = false; // report the start's steps on stderr at the first menu frame
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

// The files a good command line names, checked before anything is opened or created: the script
// is something that can be read other than a folder (a file or a pipe), and the store path is a
// regular file or nothing yet. A message naming the path, or empty when both are fine.
std::string checkNamedFiles(const Options& options);

} // namespace app
