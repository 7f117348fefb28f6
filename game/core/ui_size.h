// The interface sizes a player can pick, stored under "UiScale", and the engine's UI scale each one
// stands for. Large is as large as the menu and the battle can go on a 16:9 screen with every
// window, row and label still whole; small leaves more of the range in view.
#pragma once

namespace engine {
class Engine;
class PrefsStore;
} // namespace engine

namespace game::ui_size {

inline constexpr int kSmall = 0;
inline constexpr int kNormal = 1;
inline constexpr int kLarge = 2;
inline constexpr int kCount = 3;

inline constexpr float kMultipliers[kCount] = {0.8f, 1.0f, 1.25f};

// Whether `value` is one of the sizes.
constexpr bool isSize(int value) {
    return value >= kSmall && value <= kLarge;
}

// The stored size: missing, or anything but 0, 1 and 2 (a number out of range, a text), reads as
// normal. Nothing is written: a bad value stays until the player picks a size.
int stored(const engine::PrefsStore& prefs);

// Sets the engine's UI scale to the stored size, with one warning when what is stored is no size.
void applyStored(engine::Engine& engine);

// The player's pick: stored at once and shown at once. A value that is no size changes nothing.
void choose(engine::Engine& engine, int size);

} // namespace game::ui_size
