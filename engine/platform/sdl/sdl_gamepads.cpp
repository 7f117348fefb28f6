/*
 * Keeps a list of open controllers in step with SDL's plug and unplug events, and translates
 * button and axis events into the engine's own values for the Input service. After start() has
 * brought up SDL's subsystem, handle() takes one event at a time: device events go to Impl's add
 * and remove, the others through the two lookup tables. Input events are queued without looking at
 * which controller sent them, so the list only serves opening, closing and naming.
 */
#include "engine/platform/sdl/sdl_gamepads.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <utility>

namespace engine {
namespace {

// The buttons and axes the game uses; the right stick, the guide button and the rest it leaves.
constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};
constexpr std::pair<SDL_GameControllerAxis, PadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

// Events carry the button or axis as a Uint8 while the tables hold SDL's enums, so both are
// compared as int. A value without a row gives nullopt.
template <class Sdl, class Ours, size_t N>
std::optional<Ours> lookUp(const std::pair<Sdl, Ours> (&table)[N], Uint8 value) {
    for (const auto& [sdl, ours] : table)
        if (int(sdl) == int(value)) return ours;
    return std::nullopt;
}

// SDL may return null for the name, and a std::string must not be built from null.
std::string nameOf(SDL_GameController* controller) {
    const char* name = SDL_GameControllerName(controller);
    return name && *name ? name : "an unnamed controller";
}

} // namespace

struct SdlGamepads::Impl {
    struct Pad {
        SDL_JoystickID instance;
        SDL_GameController* controller;
        std::string name;
    };
    // Set only once the subsystem is up, so that the destructor gives back exactly what start()
    // took.
    bool started = false;
    std::vector<Pad> pads;

    // Controllers are closed while their subsystem still runs, so the loop has to come before the
    // quit.
    ~Impl() {
        for (Pad& p : pads)
            SDL_GameControllerClose(p.controller);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void add(int deviceIndex) {
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // SDL announces a controller plugged in before the start both ways; it is opened once.
        if (std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.instance == instance; }))
            return;
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            log::warning(std::string("gamepad could not be opened: ") + SDL_GetError());
            return;
        }
        // Removal events carry the instance id, not the device index that add() receives, so the
        // id is what is stored for remove() to find.
        pads.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), controller,
                        nameOf(controller)});
        log::info("gamepad connected: " + pads.back().name);
    }

    bool remove(SDL_JoystickID instance) {
        auto it =
            std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.instance == instance; });
        if (it == pads.end()) return false;
        log::info("gamepad disconnected: " + it->name);
        // The entry holds the only handle kept here, so it is closed before the erase.
        SDL_GameControllerClose(it->controller);
        pads.erase(it);
        return true;
    }
};

SdlGamepads::SdlGamepads() : impl_(std::make_unique<Impl>()) {}

SdlGamepads::~SdlGamepads() = default;

bool SdlGamepads::start() {
    // SDL counts subsystem starts; a second call returns early so that the single quit in the
    // destructor still balances.
    if (impl_->started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::info(std::string("no gamepad support: ") + SDL_GetError());
        return false;
    }
    impl_->started = true;
    return true;
}

bool SdlGamepads::handle(const SDL_Event& e, Input* input) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        impl_->add(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // remove() runs first, so the controller is closed even without an input; an instance that
        // is not in the list releases no buttons.
        if (impl_->remove(e.cdevice.which) && input) input->queuePadLost();
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // A button missing from the table is dropped but still counts as handled.
        if (auto button = lookUp(kButtons, e.cbutton.button); button && input)
            input->queuePadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's range is lopsided: 32767 gives 1.0, but -32768 gives about -1.00003, which the max
        // brings back to -1.
        if (auto axis = lookUp(kAxes, e.caxis.axis); axis && input)
            input->queuePadAxis(*axis, std::max(float(e.caxis.value) / 32767.0f, -1.0f));
        return true;
    default:
        return false;
    }
}

std::vector<std::string> SdlGamepads::names() const {
    std::vector<std::string> names;
    for (const auto& p : impl_->pads)
        names.push_back(p.name);
    return names;
}

} // namespace engine
