/*
 * Resolves the user's folders from environment variables first, then the password database, and
 * last a relative path.
 */
#include "engine/platform/data_directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

std::string homeDirectory() {
    // A HOME that is set but empty counts as unset, so the lookup goes on.
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') return h;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

std::string userDataDirectory(std::string_view folder) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/" + std::string(folder);
    const std::string home = homeDirectory();
    if (home.empty()) return std::string(folder);
    return home + "/.local/share/" + std::string(folder);
}

} // namespace engine
