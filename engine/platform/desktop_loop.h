// The desktop frame loop: pumps the window's events, runs one engine frame with the real time that
// passed (clamped, so a stall or a breakpoint does not fling the ragdoll across the range), and
// presents it, at the display's rate. Optionally writes one screenshot (through the engine's
// renderer) once the frames have run a given number of seconds (counted while game time is stopped
// too), and ends after it. Headless runs keep their own loop (fixed 1/60 s frames).
#pragma once

#include <csignal>
#include <functional>
#include <string>

namespace engine {

class Engine;
class Window;

struct DesktopLoopOptions {
    std::string screenshotPath; // empty: none
    double screenshotAfter = 0; // seconds of the frames' own time
    bool quitAfterScreenshot = true;
    double maxFrameDelta = 0.1; // seconds
    // Set from a signal handler to end the loop (SIGTERM, SIGINT).
    const volatile std::sig_atomic_t* stop = nullptr;
    // Called after each frame is presented.
    std::function<void()> afterPresent;
};

// Runs until the window closes, `stop` is set or the screenshot is written. 0, or 1 when the
// screenshot was asked for and could not be written.
int runDesktopLoop(Engine& engine, Window& window, const DesktopLoopOptions& options = {});

} // namespace engine
