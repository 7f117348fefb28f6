// What the benches that draw in a real window share: the game started in a window on one of its
// scenes, a whole frame stepped (events, the engine's frame, the swap), and the figures of frame times
// they print (percentiles, and the process's CPU time, every rasteriser thread included: on a busy
// machine it moves far less than the wall clock, so it tells whether a change saved work even when
// frame times are noisy).
#pragma once

#include "app/game_services.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/desktop_platform.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace bench_support {

// The window outlives the engine that draws into it.
struct WindowedGame {
    engine::DesktopPlatform platform;
    engine::Engine engine;

    // Opens the window titled `benchName`, adds the game's services and renderer, registers its content
    // and loads `scene`. False, with the reason on stderr, when the window or the content fails.
    bool start(const char* benchName, const char* scene) {
        if (!platform.open({.title = benchName})) {
            std::fprintf(stderr, "%s: %s\n", benchName, platform.error().c_str());
            return false;
        }
        engine.setFixedDeltaTime(1.0 / 60.0);
        app::addCoreServices(engine, true);
        app::addRenderer(engine, &platform);
        std::string error;
        if (content::registerGameContent(engine, error) != content::ContentStatus::Ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        engine.loadScene(scene);
        return true;
    }

    void step() {
        platform.pumpEvents(engine);
        engine.frame(1.0 / 60.0);
        platform.present();
    }
};

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace bench_support
