// A game controller's buttons and axes, by the names SDL's game controller API gives them, so that a
// script names a button as the player's controller mapping does ("a", "start", "leftshoulder",
// "dpup"). A, B, X and Y are the face buttons as SDL maps them: bottom, right, left and top on an
// Xbox-style controller. The triggers are axes that also count as buttons once pressed past half their
// travel (input.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr size_t kPadButtonCount = size_t(PadButton::DpadRight) + 1;

// The left stick (x to the right, y down: SDL's signs, pushing the stick away from the player is
// negative) and the triggers (0 at rest to 1 pressed fully).
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger };
inline constexpr size_t kPadAxisCount = size_t(PadAxis::RightTrigger) + 1;

std::string_view padButtonName(PadButton button);
// The button of a name, upper case folded; none for a name it does not know.
std::optional<PadButton> padButtonOf(std::string_view name);
// Every name, comma separated, for a message.
std::string padButtonNames();

} // namespace engine
