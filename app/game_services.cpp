/*
 * Creates the engine's services and moves each one into the engine, which owns it from then on.
 * Two inputs decide the variants: the headless flag picks the audio device and the URL opener, and
 * the state of the window picks the renderer. The screenshot key goes in after the renderer.
 */
#include "app/game_services.h"

#include "app/audio_backend.h"
#include "app/product.h"
#include "engine/ads/local_ad_service.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/pad_pointer.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/platform/sdl/sdl_url_opener.h"
#include "engine/platform/url_opener.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/screenshot_key.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_scale.h"
#include "game/localisation/menu_extra_texts.h"

namespace app {

// main passes true here also when a window was wanted but could not be opened, so `headless` means
// "there is no window", not "--headless was given".
void addCoreServices(engine::Engine& engine, bool headless) {
    engine.addService(std::make_unique<engine::Input>());
    engine.addService(std::make_unique<engine::EventSystem>(engine));
    engine.addService(std::make_unique<engine::UiScale>());
    engine.addService(std::make_unique<engine::BulletPhysicsWorld>(engine));
    // createAudioDevice returns a device on each of its paths, down to the clock-only one, so the
    // audio system has one without any sound card.
    engine.addService(std::make_unique<engine::AudioSystem>(createAudioDevice(headless)));
    if (headless)
        engine.addService(std::make_unique<engine::LoggingUrlOpener>());
    else
        engine.addService(std::make_unique<engine::SdlUrlOpener>());
    // After the event system: what the controller does reaches it in the next frame, as a mouse's does.
    engine.addService(std::make_unique<engine::PadPointer>(engine));
}

// The service is registered even when ads are off; only its answer changes, so code that looks it
// up still finds it.
void addAdService(engine::Engine& engine, bool adsAllowed) {
    engine.addService(std::make_unique<engine::LocalAdService>(adsAllowed));
}

void addScreenshotKey(engine::Engine& engine) {
    engine::ScreenshotKeyOptions options;
    options.filePrefix = app::kProductFolder;
    // The note speaks the menu's language; the prefs store lives as long as the engine.
    options.savedText = [&engine] {
        // Language and store are looked up when the note is needed, not now: main calls setPrefs
        // after this function, and the player may change language later.
        return std::string(game::menu_extra_texts::inStoredLanguage(game::menu_extra_texts::kScreenshotSaved,
                                                                    engine.prefs()));
    };
    options.failedText = [&engine] {
        return std::string(game::menu_extra_texts::inStoredLanguage(
            game::menu_extra_texts::kScreenshotNotSaved, engine.prefs()));
    };
    engine.addService(std::make_unique<engine::ScreenshotKey>(engine, std::move(options)));
}

void addRenderer(engine::Engine& engine, engine::DesktopPlatform* window) {
    if (window && window->isOpen()) {
        // Set before the renderer is built, so that its constructor, which receives the engine,
        // can already see the size.
        engine.setScreenSize(window->drawableSize());
        engine.addService(std::make_unique<engine::GlRenderer>(engine));
    } else {
        engine.addService(std::make_unique<engine::HeadlessRenderer>());
    }
}

} // namespace app
