// --startup-timings: the game marks the steps of its start (main, the window, the services, the
// content, the store, each scene's build) and, once the first frame with the menu active has been
// presented (headless: run), prints one line on stderr:
//
//   startup (ms since main): window 61.50, services 74.80, ..., menu-frame 248.62; main at 1126.681496 s on
//   the monotonic clock
//
// every mark in milliseconds since main began, and main's own moment on the monotonic clock, which a
// benchmark that started the process compares with its own clock. bench_cold_start reads it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Starts marking; `mainBegan` is the moment main began.
void beginStartupTimings(std::chrono::steady_clock::time_point mainBegan);

// Called after every frame has been presented: marks the first frame ("first-frame"), and at the first
// frame of the menu ("menu-frame") prints the report and stops marking. Nothing when not marking.
void startupFramePresented(const engine::Engine& engine);

struct StartupReport {
    std::vector<std::pair<std::string, double>> marks; // in order, ms since main
    double mainAtSeconds = 0;                          // on the monotonic clock
    // The mark's milliseconds since main; none when it is missing.
    std::optional<double> at(std::string_view name) const;
};

// The report in a line the game printed; none when the line is not one.
std::optional<StartupReport> parseStartupReport(std::string_view line);

} // namespace app
