// A screenshot: the frame the renderer has drawn so far (call it after the frame, before presenting)
// written to a PNG file. Used by the desktop loop, the automation and the screenshot key.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {

class Engine;

// False, with the reason in the log, when no renderer draws (headless), reading the frame fails or
// the file cannot be written.
bool saveScreenshot(Engine& engine, const std::string& path);

struct SavedScreenshot {
    std::string path;  // the file written; empty when none was
    std::string error; // why none was; empty when one was
    explicit operator bool() const { return error.empty(); }
};

// The frame in a new file in the folder `folder` names (made with its parents when missing), named
// `prefix` + the local time `when` as "-YYYY-MM-DD_HH-MM-SS" + ".png", with "-2", "-3"… before
// ".png" when that name is taken: it never writes over a file, even one that appears meanwhile.
// Logs nothing. Without a drawn frame (headless) it asks for no folder and touches none.
SavedScreenshot saveScreenshotInFolder(Engine& engine, const std::function<std::string()>& folder,
                                       const std::string& prefix, std::time_t when = std::time(nullptr));

} // namespace engine
