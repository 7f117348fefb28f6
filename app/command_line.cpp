/*
 * Reads the argument list in one left-to-right pass into an Options value or the text of the first
 * error, then checks the rules between options, which need the whole list. Parsing touches no
 * file: the paths it yields are tested against the disk by a separate call, which the caller makes
 * only once parsing has succeeded. Argument text quoted in a message goes through
 * escapeControlBytes first.
 */
#include "app/command_line.h"

#include "engine/core/printable.h"
#include "engine/store/prefs_store.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

const char* usageText() {
    return "usage: ragdoll-range [--headless] [--prefs FILE] [--scene NAME] [--seed N]\n"
           "                     [--device-language NAME] [--locale TAG] [--script FILE|-]\n"
           "                     [--screenshot FILE --after SECONDS] [--weapon N] [--no-ads]\n"
           "                     [--fullscreen] [--startup-timings] [--help]\n";
}

// An option given twice keeps its last value. Parsing stops at the first error and the options
// read so far stay in the result, so look at `error` before using them. --help does not end the
// pass: a bad argument after it is still an error.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and advances `i`, so the loop does not read it again as an
        // option. An empty word or one starting with "--" is refused and leaves `i` and `out`
        // alone: "--prefs --headless" reports a missing file instead of using "--headless" as its
        // name. A single dash passes, so "-5" gets as far as the number checks.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty() || (args[i + 1].rfind("--", 0) == 0))
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--startup-timings") {
            o.startupTimings = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return fail("--prefs needs a file");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--device-language") {
            if (!value(o.deviceLanguage)) return fail("--device-language needs a language name");
        } else if (a == "--locale") {
            if (!value(o.locale)) return fail("--locale needs a culture tag such as de_DE");
        } else if (a == "--script") {
            if (i + 1 < args.size() && args[i + 1] == "-") {
                o.script = args[++i];
            } else if (!value(o.script)) {
                return fail("--script needs a file or -");
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            unsigned long long n;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // An unsigned from_chars takes no sign or leading space and reports overflow in `ec`.
            // Comparing `p` with the end refuses trailing text: "12x" parses as 12 but stops at
            // the x.
            if (ec != std::errc() || p != v.data() + v.size())
                return fail("--seed needs a whole number >= 0, got '" + engine::escapeControlBytes(v) + "'");
            o.seed = n;
        } else if (a == "--weapon") {
            if (!value(v)) return fail("--weapon needs a weapon index");
            int n;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Here from_chars does accept a minus, so "-1" parses and needs the range test. That
            // test comes last because `n` has no value when parsing fails.
            if (ec != std::errc() || p != v.data() + v.size() || n < 0)
                return fail("--weapon needs an index >= 0, got '" + engine::escapeControlBytes(v) + "'");
            o.weapon = n;
        } else if (a == "--after") {
            if (!value(v)) return fail("--after needs seconds");
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // strtod also accepts "inf" and "nan" and turns "1e999" into infinity, hence isfinite.
            // A negative time must not get through, since below zero means "not given" in the
            // checks after the loop.
            if (end != v.c_str() + v.size() || !std::isfinite(s) || s < 0)
                return fail("--after needs seconds >= 0, got '" + engine::escapeControlBytes(v) + "'");
            o.screenshotAfter = s;
        } else {
            return fail("unknown argument '" + engine::escapeControlBytes(a) + "'");
        }
    }
    // These wait until the loop is done so that the options may come in either order. Zero is a
    // valid time, so "--after 0" counts as given.
    if (!o.screenshot.empty() && o.screenshotAfter < 0) return fail("--screenshot needs --after SECONDS");
    if (o.screenshot.empty() && o.screenshotAfter >= 0) return fail("--after belongs to --screenshot");
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot needs a window; it cannot be combined with --headless");
    return r;
}

std::string checkNamedFiles(const Options& options) {
    if (!options.script.empty() && options.script != "-") {
        struct stat info {};
        if (::stat(options.script.c_str(), &info) != 0 || ::access(options.script.c_str(), R_OK) != 0)
            return "cannot read script '" + engine::escapeControlBytes(options.script) +
                   "': " + std::strerror(errno);
        // A folder passes both tests above, so it needs its own. Pipes are let through.
        if (S_ISDIR(info.st_mode))
            return "script '" + engine::escapeControlBytes(options.script) + "' is a folder, not a file";
    }
    if (!options.prefsPath.empty()) {
        const std::string reason = engine::PrefsStore::unusablePathReason(options.prefsPath);
        if (!reason.empty())
            return "cannot keep the save store in '" + engine::escapeControlBytes(options.prefsPath) +
                   "': " + reason;
    }
    return {};
}

} // namespace app
