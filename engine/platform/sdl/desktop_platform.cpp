/*
 * Opens an SDL window with an OpenGL 3.3 core context and feeds its events to the engine. open()
 * builds the SDL objects step by step into one Impl, and a failure at any step replaces that Impl,
 * which releases what was made so far. Each frame, pumpEvents() drains SDL's queue into Input,
 * merges mouse and first finger into one pointer in drawable pixels, and hands the remaining
 * events to the gamepads; present() then swaps the buffers.
 */
#include "engine/platform/sdl/desktop_platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pad_pointer.h"
#include "engine/platform/sdl/sdl_gamepads.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>

namespace engine {
namespace {

std::string lowerKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast matters because tolower is undefined for negative values, which the bytes of a
    // non-ASCII key name can be.
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The window hands SDL's key codes on as they are: the engine's own must be the same numbers.
static_assert(int(KeyCode::Escape) == SDLK_ESCAPE && int(KeyCode::Return) == SDLK_RETURN);
static_assert(int(KeyCode::Backspace) == SDLK_BACKSPACE && int(KeyCode::Delete) == SDLK_DELETE);
static_assert(int(KeyCode::A) == SDLK_a && int(KeyCode::Z) == SDLK_z && int(KeyCode::Alpha9) == SDLK_9);
static_assert(int(KeyCode::F1) == SDLK_F1 && int(KeyCode::F12) == SDLK_F12);
static_assert(int(KeyCode::Insert) == SDLK_INSERT && int(KeyCode::Home) == SDLK_HOME &&
              int(KeyCode::PageUp) == SDLK_PAGEUP && int(KeyCode::End) == SDLK_END &&
              int(KeyCode::PageDown) == SDLK_PAGEDOWN);
static_assert(int(KeyCode::RightArrow) == SDLK_RIGHT && int(KeyCode::LeftArrow) == SDLK_LEFT &&
              int(KeyCode::DownArrow) == SDLK_DOWN && int(KeyCode::UpArrow) == SDLK_UP);

} // namespace

// Holds the SDL objects and pointer state. Its destructor has to cope with a half-finished open(),
// so each member starts out as "not there".
struct DesktopPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    // Means something only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool mouseDown = false;
    // Window size saved on entering fullscreen, in window coordinates; zero means none was saved.
    glm::ivec2 windowedSize{0, 0};
    std::unique_ptr<SdlGamepads> gamepads;
    // The cursor state last asked of SDL, so that pumpEvents() calls it only on a change.
    bool systemCursorShown = true;

    ~Impl() {
        gamepads.reset(); // before the events go
        // The context goes before its window, and both before the video subsystem they came from.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Window coordinates to drawable pixels (they differ on high-density screens).
    glm::vec2 toPixels(float x, float y) const {
        // Starting at 1 and the max below keep the division valid. With a window 800 wide and a
        // drawable 1600 wide, x = 100 becomes 200.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {x * float(dw) / float(std::max(ww, 1)), y * float(dh) / float(std::max(wh, 1))};
    }
};

DesktopPlatform::DesktopPlatform() : impl_(std::make_unique<Impl>()) {}

DesktopPlatform::~DesktopPlatform() = default;

bool DesktopPlatform::isOpen() const {
    return impl_->window && impl_->context;
}

bool DesktopPlatform::open(const WindowOptions& options) {
    if (isOpen()) return true;
    // Records and logs the reason, then swaps in a fresh Impl; destroying the old one frees the
    // window, context and subsystem as far as they exist, and open() can be called again.
    auto fail = [&](std::string what) {
        error_ = std::move(what);
        log::warning(error_);
        impl_ = std::make_unique<Impl>();
        return false;
    };
    // Touch drives the pointer through our own finger handling; SDL's mouse copies would double it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL otherwise keeps the screensaver off while the program runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // With no display SDL falls back to drawing nowhere; a player would get an invisible game. Only
    // someone who asks for such a driver by name (SDL_VIDEODRIVER) gets it.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty does not count as a request.
    const bool driverRequested = requested && *requested;
    auto drawsNowhere = [] {
        // The driver name can be null, which std::string must not be built from.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        return driver == "offscreen" || driver == "dummy" || driver == "evdev";
    };
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool displayNamed = (x11 && *x11) || (wayland && *wayland);
    // A display that is named but busy (a loaded X server refuses a connection now and then) gets a
    // few more tries before the game gives up on it.
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return fail(std::string("cannot open a window (no display?): ") + SDL_GetError());
        // Set as soon as the start succeeds, so that any later failure shuts the subsystem down
        // exactly once.
        impl_->sdlStarted = true;
        // A driver that draws nowhere is accepted only when asked for by name.
        if (driverRequested || !drawsNowhere()) break;
        // With no display named there is nothing to wait for, so this fails without further tries.
        if (!displayNamed)
            return fail("cannot open a window: no display was found (DISPLAY and WAYLAND_DISPLAY are not "
                        "set); run with --headless, or under xvfb-run");
        if (attempt == kAttempts)
            return fail(std::string("cannot open a window: the display '") + (x11 && *x11 ? x11 : wayland) +
                        "' did not answer; run with --headless, or under xvfb-run");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Cleared with the shutdown: if the next start fails, the destructor must not quit the
        // subsystem a second time.
        impl_->sdlStarted = false;
        // Waits 100, 200 and 300 ms between the four tries, 600 ms in all.
        SDL_Delay(Uint32(100 * attempt));
    }

    // These attributes are read when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer multisamples in its own framebuffer, so the window's needs none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    // With high-density drawing the drawable can be larger than the window, which is why pointer
    // positions go through toPixels().
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop flavour keeps the display's current mode instead of switching resolution.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.size.x, 1), std::max(options.size.y, 1), flags);
    if (!impl_->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context)
        return fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    // epoxy reports major times ten plus minor, so 3.3 is 33 and a 3.1 driver gives 31. It needs a
    // current context, which creating one has just provided.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version() / 10) +
                    "." + std::to_string(epoxy_gl_version() % 10));
    // Under Xvfb this fails; the loop then paces frames itself.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Made last, once nothing can fail any more, and torn down first in ~Impl().
    impl_->gamepads = std::make_unique<SdlGamepads>();
    impl_->gamepads->start();
    return true;
}

glm::ivec2 DesktopPlatform::drawableSize() const {
    if (!isOpen()) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

int DesktopPlatform::refreshRate() const {
    SDL_DisplayMode mode;
    // SDL returns a negative index on error; the max below turns that into the first display, also
    // used before a window exists.
    int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    // Also reached when SDL reports a rate of 0, its value for unknown.
    return 60;
}

bool DesktopPlatform::isFullscreen() const {
    // The desktop fullscreen flag contains this bit, so the test covers both kinds of fullscreen.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopPlatform::setFullscreen(bool fullscreen) {
    // Leaving early when nothing changes also keeps the saved windowed size from being overwritten
    // by the fullscreen one.
    if (!impl_->window || fullscreen == isFullscreen()) return;
    // Has to be read before the switch, while the window still has its old size.
    if (fullscreen) SDL_GetWindowSize(impl_->window, &impl_->windowedSize.x, &impl_->windowedSize.y);
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Without a window manager (a bare X server) nothing gives the window its old size back.
    if (!fullscreen && impl_->windowedSize.x > 0)
        SDL_SetWindowSize(impl_->window, impl_->windowedSize.x, impl_->windowedSize.y);
}

// Empties the whole queue even after a quit request, then returns false. quit_ is not reset here,
// so later calls return false too.
bool DesktopPlatform::pumpEvents(Engine& engine) {
    if (!isOpen()) return false;
    // May be null; events are still drained then, and closing and F11 keep working.
    Input* input = engine.service<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Drops auto-repeat, so a held key gives one press and one release.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            // The key is still queued below, so Input sees F11 as well.
            if (down && e.key.keysym.sym == SDLK_F11) setFullscreen(!isFullscreen());
            if (input) input->queueKey(lowerKeyName(e.key.keysym.sym), down, int(e.key.keysym.sym));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as the pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Tracked even without Input, since the finger handling below depends on it.
            impl_->mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            if (input)
                input->queuePointer(impl_->mouseDown ? PointerAction::Down : PointerAction::Up,
                                    impl_->toPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // While a finger holds the pointer, mouse movement must not pull it away.
            if (e.motion.which == SDL_TOUCH_MOUSEID || impl_->fingerDown) break;
            if (input)
                input->queuePointer(PointerAction::Move,
                                    impl_->toPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Some systems report natural scrolling flipped; the game counts away from the player.
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (input) input->queueScroll(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger is the pointer; others are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !impl_->fingerDown && !impl_->mouseDown) {
                // Reached only with the mouse button up, so a touch does not break into a mouse
                // drag.
                impl_->fingerDown = true;
                impl_->finger = e.tfinger.fingerId;
            } else if (!impl_->fingerDown || e.tfinger.fingerId != impl_->finger) {
                break;
            }
            // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920x1080
            // drawable is pixel (960, 270).
            glm::vec2 pixel = glm::vec2(drawableSize()) * glm::vec2(e.tfinger.x, e.tfinger.y);
            PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                                            : PointerAction::Move;
            // Frees the pointer for the next finger that touches down; fingers already resting on
            // the screen stay ignored.
            if (e.type == SDL_FINGERUP) impl_->fingerDown = false;
            if (input) input->queuePointer(action, pixel, PointerSource::Touch);
            break;
        }
        default:
            if (impl_->gamepads) impl_->gamepads->handle(e, input);
            break;
        }
    }
    // Done after the events, so a resize or fullscreen switch handled above counts for the frame
    // that follows.
    engine.setScreenSize(drawableSize());
    // One pointer on the screen: the system's arrow hides while the controller's is drawn.
    const auto* pad = engine.service<PadPointer>();
    // Without a pad pointer service the system cursor stays visible.
    const bool showSystemCursor = !pad || !pad->visible();
    if (showSystemCursor != impl_->systemCursorShown) {
        SDL_ShowCursor(showSystemCursor ? SDL_ENABLE : SDL_DISABLE);
        impl_->systemCursorShown = showSystemCursor;
    }
    return !quit_;
}

void DesktopPlatform::present() {
    // Does nothing before open() has succeeded; with vsync on, the swap may wait for the display.
    if (isOpen()) SDL_GL_SwapWindow(impl_->window);
}

} // namespace engine
