// Ragdoll Range: reads the command line, sets up the engine and its services, registers the game's
// content and runs it headless (scripted or free-running) or in a window.
#include "app/command_line.h"
#include "app/game_commands.h"
#include "app/game_services.h"
#include "content/game_content.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/platform/system_language.h"
#include "engine/store/prefs_store.h"
#include "engine/text/culture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

constexpr double kHeadlessFrame = 1.0 / 60.0;

} // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "ragdoll-range: " << parsed.error << "\n" << app::usageText();
        return 2;
    }
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << app::usageText();
        return 0;
    }

    if (!opt.locale.empty()) engine::Culture::setCurrent(engine::Culture::fromTag(opt.locale));
    if (!opt.deviceLanguage.empty()) engine::setSystemLanguageOverride(opt.deviceLanguage);

    bool headless = opt.headless;
    std::unique_ptr<engine::DesktopPlatform> window;
    if (!headless) {
        window = std::make_unique<engine::DesktopPlatform>();
        if (!window->open(opt.fullscreen)) {
            std::cerr << "ragdoll-range: " << window->error() << "\n";
            if (!opt.screenshot.empty()) return 1; // nothing to photograph without a window
            engine::log::warning("no window could be opened; running headless");
            window.reset();
            headless = true;
        }
    }

    // The desktop game keeps its log beside its save file as well.
    if (!headless) {
        std::filesystem::path dataDir =
            std::filesystem::path(engine::PrefsStore::defaultPath()).parent_path();
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (!ec) engine::log::setFile((dataDir / "ragdoll-range.log").string());
    }

    engine::Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    if (opt.seed) engine.random().setSeed(*opt.seed);
    if (!opt.prefsPath.empty())
        engine.setPrefs(std::make_unique<engine::PrefsStore>(opt.prefsPath));
    else if (!headless)
        engine.setPrefs(std::make_unique<engine::PrefsStore>(engine::PrefsStore::defaultPath()));
    app::addCoreServices(engine, headless);
    if (window && !window->addRenderer(engine)) {
        std::cerr << "ragdoll-range: " << window->error() << "\n";
        return 1;
    }

    std::string error;
    content::GameOptions gameOptions;
    if (opt.weapon) gameOptions.startWeapon = *opt.weapon;
    switch (content::registerGameContent(engine, error, gameOptions)) {
    case content::ContentStatus::Ok:
        break;
    case content::ContentStatus::BrokenData:
        std::cerr << "ragdoll-range: " << error << "\n";
        return 1;
    case content::ContentStatus::BadOption:
        std::cerr << "ragdoll-range: " << error << "\n" << app::usageText();
        return 2;
    }

    std::string scene = opt.scene.empty() ? content::firstSceneName() : opt.scene;
    if (!engine.hasScene(scene)) {
        std::cerr << "ragdoll-range: unknown scene '" << scene << "'\n" << app::usageText();
        return 2;
    }

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    engine.loadScene(scene);

    int status = 0;
    if (!opt.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (opt.script != "-") {
            file.open(opt.script);
            if (!file) {
                std::cerr << "ragdoll-range: cannot read script '" << opt.script << "'\n";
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
        app::addGameCommands(runner, engine);
        if (window)
            runner.addCommand("screenshot", [&](const std::vector<std::string>& w, std::string& reason) {
                if (w.size() != 2) {
                    reason = "usage: screenshot FILE";
                    return false;
                }
                if (!window->saveScreenshot(w[1])) {
                    reason = "could not write the screenshot '" + w[1] + "'";
                    return false;
                }
                return true;
            });
        status = runner.run(*in);
    } else if (window) {
        engine::DesktopLoopOptions loop;
        loop.screenshotPath = opt.screenshot;
        loop.screenshotAfter = opt.screenshotAfter;
        loop.stop = &g_stop;
        status = engine::runDesktopLoop(engine, *window, loop);
    } else {
        // Free-running headless: real-time pace until a signal asks us to stop.
        auto next = std::chrono::steady_clock::now();
        while (!g_stop) {
            engine.frame(kHeadlessFrame);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    engine.quit();
    return status;
}
