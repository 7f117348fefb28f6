// A screenshot: the frame the renderer has drawn so far (call it after the frame, before presenting)
// written to a PNG file. Used by the desktop loop and by the automation.
#pragma once

#include <string>

namespace engine {

class Engine;

// False, with the reason in the log, when no renderer draws (headless), reading the frame fails or
// the file cannot be written.
bool saveScreenshot(Engine& engine, const std::string& path);

} // namespace engine
