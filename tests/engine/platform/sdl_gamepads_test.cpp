// Hot-plugging game controllers through SDL, with SDL's virtual controllers in place of a device: one
// plugged in is opened, named in the log and feeds Input; one pulled out is closed, named in the log,
// and lets go of everything it held.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct HotPlug : ::testing::Test {
    log::Capture log;
    SdlGamepads pads;
    Input input;

    void SetUp() override {
        if (!pads.start()) GTEST_SKIP() << "SDL has no game controller support here";
    }

    // A virtual controller with a full set of buttons and axes, so SDL maps it as a game controller.
    int plugIn(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        pump();
        return index;
    }
    SDL_Joystick* joystick(const std::string& name) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && name == SDL_GameControllerNameForIndex(i))
                if (SDL_GameController* c =
                        SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
                    return SDL_GameControllerGetJoystick(c);
        return nullptr;
    }
    int deviceIndex(const std::string& name) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (name == SDL_JoystickNameForIndex(i)) return i;
        return -1;
    }
    // What the desktop window does each frame with SDL's events, then the next frame's input.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            pads.handle(e, &input);
        input.endFrame();
        input.beginFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            pump();
    }
};

TEST_F(HotPlug, AControllerPluggedInPlaysAndOnePulledOutLetsGoOfEverything) {
    plugIn("Range Test Pad");
    EXPECT_EQ(pads.names(), std::vector<std::string>{"Range Test Pad"});
    EXPECT_TRUE(log.contains("gamepad connected: Range Test Pad"));

    SDL_Joystick* j = joystick("Range Test Pad");
    ASSERT_NE(j, nullptr);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    frames(3);
    EXPECT_TRUE(input.getPadButton(PadButton::A));
    EXPECT_TRUE(input.getPadButton(PadButton::RightShoulder));
    EXPECT_TRUE(input.getPadButton(PadButton::LeftTrigger));
    EXPECT_FLOAT_EQ(input.padStick().x, -1.0f);

    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex("Range Test Pad")), 0) << SDL_GetError();
    bool lost = false;
    for (int i = 0; i < 3; ++i) {
        pump();
        lost = lost || input.padLost();
    }
    EXPECT_TRUE(lost);
    EXPECT_TRUE(pads.names().empty());
    EXPECT_TRUE(log.contains("gamepad disconnected: Range Test Pad"));
    for (PadButton b : {PadButton::A, PadButton::RightShoulder, PadButton::LeftTrigger})
        EXPECT_FALSE(input.getPadButton(b)) << padButtonName(b);
    EXPECT_EQ(input.padStick(), glm::vec2(0.0f));
}

TEST_F(HotPlug, EachControllerIsOpenedOnceAndTheOthersStayWhenOneGoes) {
    plugIn("Left Hand Pad");
    plugIn("Right Hand Pad");
    // SDL may announce a controller that was there before the start once more; it stays one.
    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    again.cdevice.which = deviceIndex("Left Hand Pad");
    EXPECT_TRUE(pads.handle(again, &input));
    EXPECT_EQ(pads.names(), (std::vector<std::string>{"Left Hand Pad", "Right Hand Pad"}));
    int connects = 0;
    for (const std::string& line : log.lines)
        connects += line == "gamepad connected: Left Hand Pad";
    EXPECT_EQ(connects, 1);

    SDL_JoystickDetachVirtual(deviceIndex("Left Hand Pad"));
    frames(2);
    EXPECT_EQ(pads.names(), std::vector<std::string>{"Right Hand Pad"});
    // A removal SDL reports for a controller never opened changes nothing.
    SDL_Event stranger{};
    stranger.type = SDL_CONTROLLERDEVICEREMOVED;
    stranger.cdevice.which = 987654;
    EXPECT_TRUE(pads.handle(stranger, &input));
    EXPECT_EQ(pads.names().size(), 1u);
    SDL_JoystickDetachVirtual(deviceIndex("Right Hand Pad"));
    frames(2);
    EXPECT_TRUE(pads.names().empty());

    // Any other event is not the controllers'.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.handle(key, &input));
}

} // namespace
