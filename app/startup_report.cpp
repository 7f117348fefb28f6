/*
 * Writes the marks gathered in engine::start_marks as one line of text, and reads such a line back
 * into a StartupReport. The writer and the parser share the three constants below, so a change to
 * the fixed wording reaches both; the layout of the list between them must be kept in step by
 * hand.
 */
#include "app/startup_report.h"

#include "engine/core/engine.h"
#include "engine/core/start_marks.h"
#include "game/core/scene_names.h"

#include <cstdio>
#include <cstdlib>

namespace app {

namespace marks = engine::start_marks;

namespace {

constexpr std::string_view kHead = "startup (ms since main): ";
constexpr std::string_view kMainAt = "; main at ";
constexpr std::string_view kTail = " s on the monotonic clock";

// The whole text must be a number. The copy supplies the terminating null that strtod needs and a
// string_view lacks. Empty text is refused separately, because strtod would consume nothing and
// still stop at the end.
std::optional<double> number(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

} // namespace

void beginStartupTimings(std::chrono::steady_clock::time_point mainBegan) {
    marks::enable(mainBegan);
}

// Runs after each frame, so it returns at once when not marking. If the menu is up in frame 1, the
// same call adds both marks. Disabling at the end is what keeps the report to one line per run.
void startupFramePresented(const engine::Engine& engine) {
    if (!marks::enabled()) return;
    if (engine.frameCount() == 1) marks::mark("first-frame");
    if (engine.sceneName() != game::scene_names::menu) return;
    marks::mark("menu-frame");
    std::string line(kHead);
    for (size_t i = 0; i < marks::marks().size(); ++i) {
        const marks::Mark& m = marks::marks()[i];
        char value[32];
        std::snprintf(value, sizeof value, " %.2f",
                      std::chrono::duration<double, std::milli>(m.at - marks::origin()).count());
        line += (i ? ", " : "") + m.name + value;
    }
    char origin[48];
    std::snprintf(origin, sizeof origin, "%.6f",
                  std::chrono::duration<double>(marks::origin().time_since_epoch()).count());
    line += std::string(kMainAt) + origin + std::string(kTail);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    marks::disable();
}

// The first match wins if a name was marked twice.
std::optional<double> StartupReport::at(std::string_view name) const {
    for (const auto& [mark, ms] : marks)
        if (mark == name) return ms;
    return std::nullopt;
}

std::optional<StartupReport> parseStartupReport(std::string_view line) {
    if (line.substr(0, kHead.size()) != kHead) return std::nullopt;
    line.remove_prefix(kHead.size());
    const size_t mainAt = line.rfind(kMainAt);
    // The length test keeps the subtraction below it from wrapping on a short line. The head needs
    // none, as substr from 0 clamps.
    if (mainAt == std::string_view::npos || line.size() < kTail.size() ||
        line.substr(line.size() - kTail.size()) != kTail)
        return std::nullopt;
    StartupReport report;
    const auto origin =
        number(line.substr(mainAt + kMainAt.size(), line.size() - kTail.size() - mainAt - kMainAt.size()));
    if (!origin) return std::nullopt;
    report.mainAtSeconds = *origin;
    std::string_view list = line.substr(0, mainAt);
    while (!list.empty()) {
        const size_t comma = list.find(", ");
        const std::string_view item = list.substr(0, comma);
        // The value follows the last space, so a name may contain spaces, but not ", ": "first,
        // frame 3.00" would split into "first", which has no value, and the line is refused.
        const size_t space = item.rfind(' ');
        if (space == std::string_view::npos || space == 0) return std::nullopt;
        const auto ms = number(item.substr(space + 1));
        if (!ms) return std::nullopt;
        report.marks.emplace_back(std::string(item.substr(0, space)), *ms);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 2);
    }
    return report;
}

} // namespace app
