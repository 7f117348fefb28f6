/*
 * Derives the game's paths on disk from the product folder's name and starts the log file there.
 */
#include "app/product.h"

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"

#include <filesystem>

namespace app {

std::string dataDirectory() {
    return engine::userDataDirectory(kProductFolder);
}

std::string defaultPrefsPath() {
    return dataDirectory() + "/prefs.sqlite";
}

void logBesideSaveStore() {
    const std::filesystem::path folder = dataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Test `ec`, not the return value: create_directories returns false without an error when the
    // folder already exists.
    if (!ec) engine::log::setFile((folder / "ragdoll-range.log").string());
}

} // namespace app
