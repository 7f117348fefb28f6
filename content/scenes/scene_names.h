// Names under which content registers its scenes.
#pragma once

namespace content::scene_names {
inline constexpr const char* loading = "loading";
inline constexpr const char* menu = "charSelect";
inline constexpr const char* battle = "game";
} // namespace content::scene_names
