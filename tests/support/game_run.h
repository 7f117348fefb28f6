// Runs the real game binary headless with a script and collects its JSON replies, one a line; and a
// temporary folder for a store (and data files) that goes with the test.
#pragma once

#include "support/fresh_folder.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace game_run {

struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> replies;
};

// `environment` is put before the command ("RR_DATA_DIR=/tmp/x"); stderr goes to `stderrFile`.
inline GameRun runGame(const std::string& args, const std::string& environment = "",
                       const std::string& stderrFile = "/dev/null") {
    const std::string cmd = environment + " " + std::string(RR_BINARY_DIR) +
                            "/app/ragdoll-range --headless " + args + " 2>" + stderrFile;
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.replies.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

struct TempFolder {
    test_support::FreshFolder fresh{"rr-run"};
    const std::filesystem::path& dir = fresh.path();
    std::string store() const { return (dir / "prefs.sqlite").string(); }
};

// The fields of the first component of that type on an object's JSON; null when it has none.
inline nlohmann::json fieldsOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

// Whether a `find` reply's object is active in the hierarchy (it and every parent active).
inline bool shown(const nlohmann::json& object) {
    return object["activeInHierarchy"].get<bool>();
}

} // namespace game_run
