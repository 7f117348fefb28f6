/*
 * Runs frames until the window closes, the stop flag is raised or a screenshot ends the run. Each
 * pass pumps events, advances the engine by the measured time, saves a due screenshot and
 * presents. Without vsync, a running deadline paces the passes.
 */
#include "engine/platform/desktop_loop.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/screenshot.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

int runDesktopLoop(Engine& engine, Window& window, const DesktopLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    // The lower bound of 1 keeps a zero rate from dividing by zero; 60 Hz gives about 16.7 ms.
    const auto period = std::chrono::duration<double>(1.0 / std::max(window.refreshRate(), 1));
    auto last = Clock::now();
    auto next = last;
    bool wantShot = !options.screenshotPath.empty();
    int status = 0;
    while (!(options.stop && *options.stop)) {
        if (!window.pumpEvents(engine)) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.frame(std::clamp(dt, 0.0, options.maxFrameDelta));
        if (wantShot && engine.unscaledTime() >= options.screenshotAfter) {
            // Cleared before saving, so a failed write is not tried again on the next frame.
            wantShot = false;
            if (saveScreenshot(engine, options.screenshotPath))
                log::info("screenshot written to " + options.screenshotPath);
            else
                status = 1;
            if (options.quitAfterScreenshot) {
                // Shows the captured frame before leaving; afterPresent is not called for it.
                window.present();
                break;
            }
        }
        window.present();
        if (options.afterPresent) options.afterPresent();
        if (!window.hasVsync()) {
            // Without a display that waits for us, keep to its rate ourselves; a late frame resets
            // the schedule instead of rushing to catch up.
            next += std::chrono::duration_cast<Clock::duration>(period);
            auto after = Clock::now();
            if (next < after)
                next = after;
            else
                std::this_thread::sleep_until(next);
        }
    }
    return status;
}

} // namespace engine
