/*
 * Decides whether a word names a key a script may press, and words the hint that lists such names.
 * The test lower-cases a copy, then tries single characters, function keys and the table. The hint
 * reads the same table and punctuation string, so an addition there reaches both.
 */
#include "engine/automation/script_keys.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// SDL's one-word key names (SDL_GetKeyName, lower case) besides the letters, digits and the
// punctuation keys, which SDL names by their character.
constexpr std::array<std::string_view, 22> kNamedKeys = {
    "escape", "space",  "return",      "tab",        "backspace",    "delete",     "insert", "home",
    "end",    "pageup", "pagedown",    "left",       "right",        "up",         "down",   "capslock",
    "menu",   "pause",  "printscreen", "scrolllock", "numlockclear", "application"};

constexpr std::string_view kPunctuation = "-=[]\\;',./`";

bool isFunctionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return false;
    int number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // The last test refuses leading zeros: "f05" adds up to 5 but is refused, while "f25" fails
    // the range.
    return number >= 1 && number <= 24 && name[1] != '0';
}

} // namespace

bool isScriptKey(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // A lone "f" is settled here as a letter; isFunctionKey needs two or three characters.
    if (lower.size() == 1) {
        char c = lower[0];
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               kPunctuation.find(c) != std::string_view::npos;
    }
    return isFunctionKey(lower) || std::find(kNamedKeys.begin(), kNamedKeys.end(), lower) != kNamedKeys.end();
}

std::string scriptKeysHint() {
    std::string hint = "a letter, a digit, " + std::string(kPunctuation) + ", f1 to f24";
    for (std::string_view k : kNamedKeys)
        hint.append(", ").append(k);
    return hint;
}

} // namespace engine
