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
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

} // namespace app
