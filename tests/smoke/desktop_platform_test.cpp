// The SDL window's side of input and screen size, in a real window under Xvfb: SDL events as the
// system would deliver them are pushed into SDL's queue and must reach the engine's Input service
// with SDL's lower-case key names, the pointer in drawable pixels (mouse and first finger alike),
// and the drawable size as the engine's screen size through fullscreen switches.
#include "app/game_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pad_pointer.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace engine;

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform.open({.title = "desktop platform test"})) {
            if (std::getenv("RR_SMOKE_REQUIRE_DISPLAY")) FAIL() << "no window: " << platform.error();
            GTEST_SKIP() << "no display: " << platform.error();
        }
        input = new Input(engine);
        engine.addService(std::unique_ptr<Service>(input));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    }
    // Delivers what was pushed: SDL's queue → Input's queue → the next frame.
    void step() {
        ASSERT_TRUE(platform.pumpEvents(engine));
        engine.frame(1.0 / 60.0);
    }
    static void pushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void pushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    Engine engine;
    DesktopPlatform platform;
    Input* input = nullptr;
};

TEST_F(DesktopPlatformTest, KeysArriveByTheirLowerCaseSdlNamesAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    } cases[] = {{SDLK_ESCAPE, "escape"}, {SDLK_SPACE, "space"},   {SDLK_a, "a"},
                 {SDLK_LEFT, "left"},     {SDLK_RETURN, "return"}, {SDLK_F11, "f11"}};
    for (const Case& c : cases) {
        pushKey(c.key, true);
        step();
        EXPECT_TRUE(input->getKeyDown(c.name)) << c.name;
        pushKey(c.key, true, true); // the system's auto-repeat while held
        step();
        EXPECT_FALSE(input->getKeyDown(c.name)) << c.name << ": a repeat is not a new press";
        EXPECT_TRUE(input->getKey(c.name)) << c.name;
        pushKey(c.key, false);
        step();
        EXPECT_TRUE(input->getKeyUp(c.name)) << c.name;
        if (c.key == SDLK_F11) platform.setFullscreen(false); // F11 also switched the window
    }
}

TEST_F(DesktopPlatformTest, MouseAndFirstFingerDriveThePointerInPixels) {
    glm::vec2 size(engine.screenSize());
    pushButton(true, 100, 200);
    step();
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_EQ(input->mousePosition(), glm::vec2(100, 200));
    pushButton(false, 100, 200, SDL_BUTTON_RIGHT); // other buttons are not the pointer
    step();
    EXPECT_TRUE(input->getMouseButton(0));
    pushButton(false, 110, 205);
    step();
    EXPECT_TRUE(input->getMouseButtonUp(0));

    pushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                  // a second finger does not move the pointer
    pushButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); // SDL's mouse copy of a touch
    step();
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_EQ(input->mousePosition(), glm::vec2(0.5f, 0.25f) * size);
    pushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    step();
    EXPECT_EQ(input->mousePosition(), glm::vec2(0.25f, 0.5f) * size);
    pushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f); // the other finger lifting releases nothing
    step();
    EXPECT_TRUE(input->getMouseButton(0));
    pushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    step();
    EXPECT_TRUE(input->getMouseButtonUp(0));
}

// The wheel counts away from the player whichever way the system reports it; SDL's copy of a touch
// scrolls nothing.
TEST_F(DesktopPlatformTest, TheWheelArrivesAsNotchesAwayFromThePlayer) {
    auto pushWheel = [](float y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = int(y);
        e.wheel.preciseY = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    struct Case {
        float y;
        Uint32 direction;
        Uint32 which;
        float seen;
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 0, 1},
                 {-2, SDL_MOUSEWHEEL_NORMAL, 0, -2},
                 {1, SDL_MOUSEWHEEL_FLIPPED, 0, -1},
                 {0.25f, SDL_MOUSEWHEEL_NORMAL, 0, 0.25f},
                 {1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID, 0}};
    for (const Case& c : cases) {
        pushWheel(c.y, c.direction, c.which);
        step();
        EXPECT_FLOAT_EQ(input->mouseScrollDelta(), c.seen) << c.y << " " << c.direction << " " << c.which;
    }
}

TEST_F(DesktopPlatformTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(platform.pumpEvents(engine));
    EXPECT_TRUE(platform.quitRequested());
}

TEST_F(DesktopPlatformTest, ScreenSizeFollowsFullscreenAndBack) {
    app::addRenderer(engine, &platform);
    ASSERT_NE(engine.service<GlRenderer>(), nullptr);
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    ASSERT_EQ(engine.screenSize(), glm::ivec2(1280, 720));

    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    glm::ivec2 display(mode.w, mode.h);
    if (display == glm::ivec2(1280, 720)) GTEST_SKIP() << "the display is the window's size";
    auto waitFor = [&](glm::ivec2 want) {
        for (int i = 0; i < 100 && engine.screenSize() != want; ++i) {
            step();
            platform.present();
            SDL_Delay(10);
        }
        return engine.screenSize();
    };
    platform.setFullscreen(true);
    EXPECT_EQ(waitFor(display), display);
    EXPECT_TRUE(platform.isFullscreen());
    EXPECT_EQ(cam->getComponent<Camera>()->aspect(), float(display.x) / float(display.y));
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(GlRenderer::readBackBuffer(engine.screenSize(), pixels)); // draws at the new size

    pushKey(SDLK_F11, true); // back to the window
    pushKey(SDLK_F11, false);
    EXPECT_EQ(waitFor({1280, 720}), glm::ivec2(1280, 720));
    EXPECT_FALSE(platform.isFullscreen());
}

// A controller plugged in while the game runs (SDL's virtual one, as SDL would announce a device) is
// opened by the window and plays through Input; the system's arrow hides while the controller's
// pointer is drawn and comes back with the mouse; the controller pulled out lets go of its buttons.
TEST_F(DesktopPlatformTest, AControllerPluggedInWhileRunningPlaysAndPulledOutLetsGo) {
    log::Capture log;
    auto pad = std::make_unique<PadPointer>(engine);
    PadPointer* pointer = pad.get();
    engine.addService(std::move(pad));
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Window Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    step();
    EXPECT_TRUE(log.contains("gamepad connected: Window Test Pad"));
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    ASSERT_NE(controller, nullptr) << "the window opened it";
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_TRUE(input->getPadButton(PadButton::B));
    EXPECT_FLOAT_EQ(input->padStick().x, 1.0f);
    EXPECT_TRUE(input->getKey("escape")) << "B is Escape";
    EXPECT_TRUE(pointer->visible());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "one pointer on the screen";

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    SDL_PushEvent(&motion);
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_FALSE(pointer->visible()) << "the mouse takes the pointer back";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    int device = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) device = i;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    bool lost = false;
    for (int i = 0; i < 3; ++i) {
        step();
        lost = lost || input->padLost();
    }
    EXPECT_TRUE(lost);
    EXPECT_TRUE(log.contains("gamepad disconnected: Window Test Pad"));
    EXPECT_FALSE(input->getPadButton(PadButton::B));
    EXPECT_FALSE(input->getKey("escape")) << "nothing stays pressed";
}

TEST(DesktopPlatformWithoutDisplay, OpenFailsWithAClearMessage) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "SDL_VIDEODRIVER chooses the driver here";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DesktopPlatform platform;
    Engine engine;
    bool opened = platform.open({.title = "desktop platform test"});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (opened && platform.error().empty()) GTEST_SKIP() << "this machine has a console display (KMS)";
    EXPECT_FALSE(opened);
    EXPECT_NE(platform.error().find("no display"), std::string::npos) << platform.error();
    EXPECT_FALSE(platform.isOpen());
    EXPECT_FALSE(platform.pumpEvents(engine));
}

} // namespace
