#include "app/run_loops.h"

#include "app/game_commands.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/sdl/desktop_platform.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

// Headless frames are always this long, so a run is a pure function of its inputs and seed.
constexpr double kHeadlessFrame = 1.0 / 60.0;

} // namespace

void stopOnSignals() {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

int runScript(engine::Engine& engine, engine::DesktopPlatform* window, const std::string& script) {
    std::ifstream file;
    std::istream* in = &std::cin;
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
    };
    engine::ScriptRunner runner(engine, step, std::cout, std::cerr);
    runner.addCommands(gameCommands());
    return runner.run(*in);
}

int runWindow(engine::Engine& engine, engine::DesktopPlatform& window, const std::string& screenshotPath,
              double screenshotAfter) {
    engine::DesktopLoopOptions loop;
    loop.screenshotPath = screenshotPath;
    loop.screenshotAfter = screenshotAfter;
    loop.stop = &g_stop;
    return engine::runDesktopLoop(engine, window, loop);
}

int runHeadless(engine::Engine& engine) {
    auto next = std::chrono::steady_clock::now();
    while (!g_stop) {
        engine.frame(kHeadlessFrame);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

} // namespace app
