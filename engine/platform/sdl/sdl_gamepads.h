// Game controllers through SDL's game controller API, plugged in and out while the game runs: a
// controller that arrives is opened, one that goes is closed and every held controller button is let
// go (Input::queuePadLost), so nothing stays pressed; several controllers act as one, so one pulled
// out lets go of what the others hold too, and their next press counts afresh. Each arrival and departure is one line in
// the log with the controller's name. Buttons, the left stick and the triggers go to the Input
// service; the right stick, the guide button and the rest are not used.
//
// The desktop window owns one; headless runs have none and open no device. No controller, or SDL
// without controller support, is no error: the game plays with the mouse, touch and keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Input;

class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller support. Controllers already plugged in then arrive as events too.
    // False, with a line in the log, when SDL cannot.
    bool start();
    // Handles a controller's event, feeding `input` (which may be none); false for any other event.
    bool handle(const SDL_Event& event, Input* input);
    // The names of the controllers open now, in the order they came.
    std::vector<std::string> names() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
