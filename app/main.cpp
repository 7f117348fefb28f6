// Ragdoll Range: reads the command line, chooses the backends (a window with OpenGL, or headless),
// registers the game's content and runs it by script, in the window or free-running.
#include "app/command_line.h"
#include "app/game_commands.h"
#include "app/game_services.h"
#include "app/product.h"
#include "app/run_loops.h"
#include "app/startup_report.h"
#include "content/content_preparation.h"
#include "content/game_content.h"
#include "content/ui/ad_card.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/start_marks.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/platform/sdl/preferred_language.h"
#include "engine/platform/system_language.h"
#include "engine/store/prefs_store.h"
#include "engine/text/culture.h"
#include "game/core/ui_size.h"

#include <chrono>
#include <iostream>

namespace {

int fail(const std::string& message, bool withUsage, int status) {
    std::cerr << "ragdoll-range: " << message << "\n" << (withUsage ? app::usageText() : "");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const auto mainBegan = std::chrono::steady_clock::now();
    const app::ParseResult parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(parsed.error, true, 2);
    const app::Options& opt = parsed.options;
    if (opt.help) {
        std::cout << app::usageText() << "\n" << app::scriptCommandsHelp();
        return 0;
    }
    if (const std::string error = app::checkNamedFiles(opt); !error.empty()) return fail(error, false, 2);
    if (opt.startupTimings) app::beginStartupTimings(mainBegan);
    namespace marks = engine::start_marks;
    // The data files and the sounds are read and made on other threads while the window, the audio
    // device and the physics open.
    content::ContentPreparation preparation;
    if (!opt.locale.empty()) engine::Culture::setCurrent(engine::Culture::fromTag(opt.locale));
    engine::setPreferredLanguageSource(engine::sdlPreferredLanguage);
    if (!opt.deviceLanguage.empty()) engine::setSystemLanguageOverride(opt.deviceLanguage);

    std::unique_ptr<engine::DesktopPlatform> window;
    if (!opt.headless) {
        window = std::make_unique<engine::DesktopPlatform>();
        if (!window->open({.title = app::kProductName, .fullscreen = opt.fullscreen})) {
            fail(window->error(), false, 1);
            if (!opt.screenshot.empty()) return 1; // nothing to photograph without a window
            engine::log::warning("no window could be opened; running headless");
            window.reset();
        }
    }
    if (window) app::logBesideSaveStore();
    marks::mark("window");

    engine::Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    if (opt.seed) engine.random().setSeed(*opt.seed);
    app::addCoreServices(engine, !window);
    app::addRenderer(engine, window.get());
    app::addAdService(engine, !opt.noAds);
    app::addScreenshotKey(engine);
    marks::mark("services");

    std::string error;
    content::GameOptions gameOptions;
    if (opt.weapon) gameOptions.startWeapon = *opt.weapon;
    switch (content::registerGameContent(engine, error, gameOptions, &preparation)) {
    case content::ContentStatus::Ok:
        break;
    case content::ContentStatus::BrokenData:
        return fail(error, false, 2);
    case content::ContentStatus::BadOption:
        return fail(error, true, 2);
    }
    marks::mark("content");
    // A card stops the battle's clock until a person closes it: scripted runs get no card, so their
    // waits always end (the service then reports each interstitial shown, as headless).
    if (window && opt.script.empty()) content::installAdCard(engine);
    const std::string scene = opt.scene.empty() ? content::firstSceneName() : opt.scene;
    if (!engine.hasScene(scene)) return fail("unknown scene '" + scene + "'", true, 2);

    // Only a run whose every input is good opens the save store: one that fails leaves it as it was.
    // Headless runs without --prefs keep the engine's temporary store.
    if (!opt.prefsPath.empty() || window)
        engine.setPrefs(std::make_unique<engine::PrefsStore>(opt.prefsPath.empty() ? app::defaultPrefsPath()
                                                                                   : opt.prefsPath));
    game::ui_size::applyStored(engine);

    marks::mark("store");
    app::stopOnSignals();
    engine.loadScene(scene);
    const int status = !opt.script.empty() ? app::runScript(engine, window.get(), opt.script)
                       : window ? app::runWindow(engine, *window, opt.screenshot, opt.screenshotAfter)
                                : app::runHeadless(engine);
    engine.quit();
    return status;
}
