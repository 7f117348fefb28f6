// Key codes, for code that names a key by a value it can keep in a field (a showcase's "next" key)
// rather than by its name. The values are the platform's (SDL's) key codes: a printable key is its
// lower-case character, Escape 27, Space 32, Return 13; keys without a character carry bit 30 with
// their scan code. The desktop platform reports these codes with every key, and a key that comes
// with its name only (a script's `key d`) gets the code its name stands for, so both ways of asking
// find the same key.
#pragma once

#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = (1 << 30) | 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = (1 << 30) | 73, Home, PageUp,
    End = (1 << 30) | 77, PageDown, RightArrow, LeftArrow, DownArrow, UpArrow,
};
// clang-format on

// The code of a key named as the input names keys (SDL's names, in lower case: "d", "escape",
// "right", "f1"), upper case folded; KeyCode::None for a name it does not know.
KeyCode keyCodeOf(std::string_view name);

} // namespace engine
