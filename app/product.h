// The product the engine runs here: its name as the player sees it and the folder and file names
// it keeps on disk. Only app/ knows them; the engine is handed them.
#pragma once

#include <string>

namespace app {

inline constexpr const char* kProductName = "Ragdoll Range"; // the window's title
inline constexpr const char* kProductFolder = "ragdoll-range";

// The desktop game's data folder: $XDG_DATA_HOME/ragdoll-range, else ~/.local/share/ragdoll-range.
std::string dataDirectory();
// The save store in the data folder ("prefs.sqlite"); --prefs chooses another file.
std::string defaultPrefsPath();
// The desktop game writes its log beside its save store as well as to stderr; a folder that
// cannot be made leaves stderr only.
void logBesideSaveStore();

} // namespace app
