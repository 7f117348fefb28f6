/*
 * Converts between controller buttons and their names through one table indexed by the enum's
 * value. The table must keep the enum's order, or both directions give the wrong button.
 */
#include "engine/input/pad_button.h"

namespace engine {
namespace {

// In the order of PadButton.
// clang-format off
constexpr std::array<std::string_view, kPadButtonCount> kNames = {
    "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger",
    "dpup", "dpdown", "dpleft", "dpright"};
// clang-format on

bool equalFolded(std::string_view name, std::string_view lowerName) {
    if (name.size() != lowerName.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
        if (c != lowerName[i]) return false;
    }
    return true;
}

} // namespace

std::string_view padButtonName(PadButton button) {
    // No range check: the value must be one of the enumerators.
    return kNames[size_t(button)];
}

std::optional<PadButton> padButtonOf(std::string_view name) {
    // The index found is the button itself: "DPUP" matches entry 10, which is DpadUp.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (equalFolded(name, kNames[i])) return PadButton(i);
    return std::nullopt;
}

std::string padButtonNames() {
    std::string names;
    // The separator is left out while the result is still empty, so none leads the list.
    for (std::string_view n : kNames)
        names.append(names.empty() ? "" : ", ").append(n);
    return names;
}

} // namespace engine
