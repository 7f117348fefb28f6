#include "app/run_loops.h"

#include "app/game_commands.h"
#include "app/startup_report.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/sdl/desktop_platform.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <streambuf>
#include <thread>
#include <unistd.h>

namespace app {
namespace {

// The number of the signal that asked the game to stop, 0 until one has.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int signal) {
    g_stop = signal;
}

// Standard input as a script, read so that a signal is noticed while the game waits for the next
// line: the signal may be delivered to any thread (the audio mixer's too), so a blocking read could
// sleep through it. poll() with a timeout of about a frame looks at the flag between tries.
class InputUntilStopped final : public std::streambuf {
public:
    explicit InputUntilStopped(const volatile std::sig_atomic_t& stop) : stop_(stop) {}

protected:
    int_type underflow() override {
        while (!stop_) {
            pollfd ready{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
            int n = ::poll(&ready, 1, 16);
            if (n < 0 && errno != EINTR) return traits_type::eof();
            if (n <= 0) continue;
            ssize_t got = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return traits_type::eof();
            setg(buffer_, buffer_, buffer_ + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        return traits_type::eof();
    }

private:
    const volatile std::sig_atomic_t& stop_;
    char buffer_[4096];
};

// Headless frames are always this long, so a run is a pure function of its inputs and seed.
constexpr double kHeadlessFrame = 1.0 / 60.0;

} // namespace

void stopOnSignals() {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

int runScript(engine::Engine& engine, engine::DesktopPlatform* window, const std::string& script) {
    std::ifstream file;
    InputUntilStopped standardInput(g_stop);
    std::istream stdinScript(&standardInput);
    std::istream* in = &stdinScript;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "ragdoll-range: cannot read script '" << script << "'\n";
            return 2;
        }
        in = &file;
    }
    auto step = [&] {
        if (window) window->pumpEvents(engine);
        engine.frame(kHeadlessFrame);
        if (window) window->present();
        startupFramePresented(engine);
    };
    engine::ScriptRunner runner(engine, step, std::cout, std::cerr);
    runner.addCommands(gameCommands());
    runner.stopWhen(&g_stop);
    const int status = runner.run(*in);
    // As a shell reports a process that the signal ended; the caller still quits and saves.
    return runner.stopped() ? 128 + int(g_stop) : status;
}

int runWindow(engine::Engine& engine, engine::DesktopPlatform& window, const std::string& screenshotPath,
              double screenshotAfter) {
    engine::DesktopLoopOptions loop;
    loop.screenshotPath = screenshotPath;
    loop.screenshotAfter = screenshotAfter;
    loop.stop = &g_stop;
    loop.afterPresent = [&engine] { startupFramePresented(engine); };
    return engine::runDesktopLoop(engine, window, loop);
}

int runHeadless(engine::Engine& engine) {
    auto next = std::chrono::steady_clock::now();
    while (!g_stop) {
        engine.frame(kHeadlessFrame);
        startupFramePresented(engine);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

} // namespace app
