// Cold start of the real game to its first menu frame: each run starts a new ragdoll-range process
// with a save store of its own that does not exist yet (the very first start), in a window, and
// measures the wall time from just before the process is spawned to the moment the first frame with
// the menu active has been presented. The game itself says where the time went (--startup-timings);
// the bench adds the time from the spawn to main. Runs on the display named by DISPLAY, or on an Xvfb
// of its own when there is none. Measured three ways: in a window as a player starts the game again
// (Mesa's shader cache holds the game's shaders from earlier starts), in a window with that cache empty
// (the first start after installing the game or the graphics driver), and headless.
//
//   bench_cold_start [RUNS [GAME]]   (10 runs by default; GAME: another build of ragdoll-range that
//                                     knows --startup-timings, to set two builds side by side)
//
// Prints, for each phase, the median, min and max over the runs and the phase's share of the median
// total, then the median total over the 300 ms budget.
#include "app/startup_report.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kBudgetMs = 300.0;
constexpr int kReportTimeoutMs = 30000;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The environment of this process with some variables replaced.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& set) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : set)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& [name, value] : set)
        out.push_back(name + "=" + value);
    return out;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// A child process with its stderr (or, for Xvfb, another descriptor) readable through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;

    // Asks the child to stop (the game then saves and quits as it does on SIGTERM) and reads what it
    // still writes, so that it never meets a closed pipe; one that has not gone in 10 s is killed.
    void stop() {
        if (pid > 0) ::kill(pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char chunk[4096];
        while (out >= 0 && std::chrono::steady_clock::now() < until) {
            pollfd ready{.fd = out, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 100) > 0 && ::read(out, chunk, sizeof chunk) <= 0) break;
        }
        if (out >= 0) ::close(out);
        out = -1;
        if (pid <= 0) return;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        pid = -1;
    }
};

// Spawns `args` with `env`; the pipe's writing end becomes descriptor `pipeTo` of the child, stdin and
// stdout are /dev/null (and stderr too, when the pipe is not it).
std::optional<Child> spawn(std::vector<std::string> args, std::vector<std::string> env, int pipeTo) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (pipeTo != 2) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], pipeTo);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed) {
        ::close(fds[0]);
        return std::nullopt;
    }
    return Child{pid, fds[0]};
}

// The next line from the descriptor, none at its end or after the timeout.
std::optional<std::string> readLine(int fd, std::string& buffer, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (size_t nl = buffer.find('\n'); nl != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        const int n = ::poll(&ready, 1, int(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        buffer.append(chunk, size_t(got));
    }
}

// An X server of our own: Xvfb picks a free display and tells its number through -displayfd.
struct OwnDisplay {
    Child server;
    std::string name;

    bool start() {
        std::vector<std::string> args = {"Xvfb", "-displayfd",  "3",         "-screen",
                                         "0",    "1280x720x24", "-nolisten", "tcp"};
        auto child = spawn(args, environmentWith({}), 3);
        if (!child) return false;
        server = *child;
        std::string buffer;
        auto number = readLine(server.out, buffer, 10000);
        if (!number || number->empty()) {
            server.stop();
            return false;
        }
        name = ":" + *number;
        return true;
    }
    ~OwnDisplay() { server.stop(); }
};

struct Sample {
    std::vector<double> phases; // in the order of kPhaseLabels
    double total = 0;
};

const std::vector<const char*> kPhaseLabels = {
    "process start to main",
    "SDL window and GL context",
    "services (input, physics, audio, renderer, ads)",
    "content registration",
    "save store",
    "loading scene: first frame",
    "loading scene: bar held",
    "menu build",
    "first menu frame",
};

enum class Mode { Window, WindowShaderCacheEmpty, Headless };

// One cold start; none when the game did not report (it failed, or took over the timeout).
std::optional<Sample> coldStart(const std::string& game, const std::string& display, Mode mode,
                                std::string& error) {
    const bool headless = mode == Mode::Headless;
    namespace fs = std::filesystem;
    char folderName[] = "/tmp/rr-cold-start-XXXXXX";
    if (!::mkdtemp(folderName)) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return std::nullopt;
    }
    const fs::path folder = folderName;
    std::vector<std::string> args = {game, "--prefs", (folder / "prefs.sqlite").string(),
                                     "--startup-timings"};
    if (headless) args.push_back("--headless");
    // The game keeps its log beside the default store: this run's stays in its own folder.
    std::vector<std::pair<std::string, std::string>> env = {{"XDG_DATA_HOME", folder.string()}};
    if (!headless) env.emplace_back("DISPLAY", display);
    if (mode == Mode::WindowShaderCacheEmpty)
        env.emplace_back("MESA_SHADER_CACHE_DIR", (folder / "shaders").string());

    const double spawned = monotonicSeconds();
    auto child = spawn(args, environmentWith(env), 2);
    std::optional<Sample> sample;
    if (!child) {
        error = "cannot start " + game;
    } else {
        std::string buffer, last;
        while (auto line = readLine(child->out, buffer, kReportTimeoutMs)) {
            auto report = app::parseStartupReport(*line);
            if (!report) {
                last = *line;
                continue;
            }
            auto at = [&](const char* mark) { return report->at(mark).value_or(-1.0); };
            const double toMain = (report->mainAtSeconds - spawned) * 1000.0;
            const std::vector<double> marks = {0,
                                               at("window"),
                                               at("services"),
                                               at("content"),
                                               at("store"),
                                               at("first-frame"),
                                               at("build:charSelect"),
                                               at("built:charSelect"),
                                               at("menu-frame")};
            if (std::find(marks.begin(), marks.end(), -1.0) != marks.end()) {
                error = "the game's report lacks a mark: " + *line;
                break;
            }
            Sample s;
            s.phases.push_back(toMain);
            for (size_t i = 1; i < marks.size(); ++i)
                s.phases.push_back(marks[i] - marks[i - 1]);
            s.total = toMain + marks.back();
            sample = s;
            break;
        }
        if (!sample && error.empty())
            error = "the game gave no startup report" +
                    (last.empty() ? std::string() : " (last line: " + last + ")");
        child->stop();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return sample;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void printTable(const char* title, const std::vector<Sample>& samples) {
    std::vector<double> totals;
    for (const Sample& s : samples)
        totals.push_back(s.total);
    const double total = median(totals);
    std::printf("\n%s, %zu cold starts (ms):\n", title, samples.size());
    std::printf("  %-50s %8s %8s %8s %7s\n", "phase", "median", "min", "max", "share");
    for (size_t p = 0; p < kPhaseLabels.size(); ++p) {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(s.phases[p]);
        const double m = median(v);
        std::printf("  %-50s %8.1f %8.1f %8.1f %6.1f%%\n", kPhaseLabels[p], m,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()),
                    100.0 * m / total);
    }
    std::printf("  %-50s %8.1f %8.1f %8.1f\n", "process start to first menu frame", total,
                *std::min_element(totals.begin(), totals.end()),
                *std::max_element(totals.begin(), totals.end()));
    std::printf("  median total over the %.0f ms budget: %.2f\n", kBudgetMs, total / kBudgetMs);
}

std::optional<std::vector<Sample>> measure(const std::string& game, const std::string& display, Mode mode,
                                           int runs) {
    std::vector<Sample> samples;
    // One start first, not counted: it brings the game's files and libraries into the page cache (and
    // its shaders into Mesa's cache, where the runs keep one), as on a machine where the game has run.
    for (int i = 0; i <= runs; ++i) {
        std::string error;
        auto sample = coldStart(game, display, mode, error);
        if (!sample) {
            std::fprintf(stderr, "bench_cold_start: %s\n", error.c_str());
            return std::nullopt;
        }
        if (i > 0) samples.push_back(*sample);
    }
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string game = argc > 2 ? argv[2] : RR_GAME_BINARY;
    std::signal(SIGPIPE, SIG_IGN);

    std::string display;
    OwnDisplay own;
    if (const char* named = std::getenv("DISPLAY"); named && *named) {
        display = named;
    } else if (own.start()) {
        display = own.name;
    } else {
        std::fprintf(stderr, "bench_cold_start: no DISPLAY, and no Xvfb could be started (install xvfb)\n");
        return 1;
    }
    std::printf("bench_cold_start: %s, display %s%s\n", game.c_str(), display.c_str(),
                own.name.empty() ? "" : " (an Xvfb of the bench's own)");

    const std::pair<Mode, const char*> modes[] = {
        {Mode::Window, "In a window"},
        {Mode::WindowShaderCacheEmpty, "In a window, Mesa's shader cache empty"},
        {Mode::Headless, "Headless"},
    };
    for (const auto& [mode, title] : modes) {
        auto samples = measure(game, display, mode, runs);
        if (!samples) return 1;
        printTable(title, *samples);
    }
    return 0;
}
