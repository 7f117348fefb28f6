// The game's three ways to run once its scene is loaded: a script (headless or in a window), the
// window at the display's pace, or headless and free-running until a signal stops it. Each returns
// the program's exit status.
#pragma once

#include <string>

namespace engine {
class DesktopPlatform;
class Engine;
} // namespace engine

namespace app {

// SIGTERM and SIGINT end every loop at the next frame (a script also while it waits for a line of
// standard input), so that the game quits through its usual path: the coins are saved, the store is
// closed, the log flushed.
void stopOnSignals();

// Plays the script (a file, or "-" for standard input) with fixed 1/60 s frames; in a window each
// frame is also drawn and presented. 0, or 2 at a bad line or an unreadable file, or 128 + the
// signal's number when a signal stopped it.
int runScript(engine::Engine& engine, engine::DesktopPlatform* window, const std::string& script);

// Real-time frames in the window until it closes or a signal arrives; with a screenshot path, ends
// after writing it once game time has reached `screenshotAfter` (1 when it could not be written).
int runWindow(engine::Engine& engine, engine::DesktopPlatform& window, const std::string& screenshotPath,
              double screenshotAfter);

// Fixed 1/60 s frames at real-time pace, nothing drawn, until a signal arrives.
int runHeadless(engine::Engine& engine);

} // namespace app
