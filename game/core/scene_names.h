// The names under which the scenes are registered and loaded. Game code loads scenes through these,
// never by a hand-written string.
#pragma once

namespace game::scene_names {
inline constexpr const char* loading = "loading";
inline constexpr const char* menu = "charSelect";
inline constexpr const char* battle = "game";
inline constexpr const char* showcase = "showcase";
} // namespace game::scene_names
