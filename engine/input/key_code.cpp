/*
 * Maps a key's name to its code in two ways: a single character is its own code once folded, and a
 * longer name is looked up in a table. Input::queueKey relies on this when a sender gives no code,
 * and takes None, which is 0, as no code.
 */
#include "engine/input/key_code.h"

#include <array>
#include <utility>

namespace engine {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Folds only the first argument; the second must already be lower case.
bool equalFolded(std::string_view name, std::string_view lowerName) {
    if (name.size() != lowerName.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (lower(name[i]) != lowerName[i]) return false;
    return true;
}

constexpr std::string_view kPunctuation = "-=[]\\;',./`";

// The keys without a character, by the names SDL gives them.
constexpr std::array<std::pair<std::string_view, KeyCode>, 27> kNamed = {{
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"pageup", KeyCode::PageUp},
    {"end", KeyCode::End},
    {"pagedown", KeyCode::PageDown},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"down", KeyCode::DownArrow},
    {"up", KeyCode::UpArrow},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
    {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},
    {"f6", KeyCode::F6},
    {"f7", KeyCode::F7},
    {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},
    {"f10", KeyCode::F10},
    {"f11", KeyCode::F11},
    {"f12", KeyCode::F12},
}};

} // namespace

KeyCode keyCodeOf(std::string_view name) {
    if (name.size() == 1) {
        const char c = lower(name[0]);
        // "D" gives 100, the same as KeyCode::D, and "-" gives 45 although the enum has no name
        // for it. A single blank gives None, as that key is found only as "space".
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            kPunctuation.find(c) != std::string_view::npos)
            return KeyCode(int(c));
        return KeyCode::None;
    }
    for (const auto& [keyName, code] : kNamed)
        if (equalFolded(name, keyName)) return code;
    return KeyCode::None;
}

} // namespace engine
