// Frame time of the battle under fire in a real window (run it under xvfb-run on these machines):
// the game's own scene at 1280×720 with four pistols, a flamethrower and a laser firing at the
// dummy, coins flying and the counter pulsing. Prints mean and 99th percentile and the share of the
// frame that is not drawing, next to an empty frame of the same window.
#include "bench/support/windowed_game.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <vector>

using namespace engine;
using bench_support::percentile;
using bench_support::processCpuMs;

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 900;
    log::setQuiet(true);
    bench_support::WindowedGame game;
    if (!game.start("bench_battle_frames", "game")) return 1;
    Engine& engine = game.engine;
    DesktopPlatform& platform = game.platform;
    auto step = [&] { game.step(); };
    for (int i = 0; i < 31; ++i)
        step();
    using Clock = std::chrono::steady_clock;
    std::vector<double> idle;
    double idleCpu0 = processCpuMs();
    for (int i = 0; i < 240; ++i) {
        auto t0 = Clock::now();
        step();
        idle.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    double idleCpu = (processCpuMs() - idleCpu0) / double(idle.size());
    double idleMean = std::accumulate(idle.begin(), idle.end(), 0.0) / double(idle.size());
    std::printf("battle at rest, %zu frames: mean %.2f ms (%.1f fps), p99 %.2f ms; cpu %.1f ms a frame\n",
                idle.size(), idleMean, 1000.0 / idleMean, percentile(idle, 0.99), idleCpu);

    // Under fire: the same weapons the player places, put down where a player would.
    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    struct Spot {
        int weapon;
        glm::vec3 at;
    };
    for (Spot s : {Spot{0, {-1.2f, 0, 2.6f}}, Spot{0, {1.2f, 0, 2.6f}}, Spot{0, {-0.5f, 0, 3.0f}},
                   Spot{0, {0.5f, 0, 3.0f}}, Spot{1, {-0.9f, 0, 1.8f}}, Spot{2, {0.9f, 0, 1.8f}}}) {
        GameObject* t = manager->atkObj.at(size_t(s.weapon)).get();
        pool->StartPoolStandart(t);
        engine.instantiate(*t, s.at, glm::quat(1, 0, 0, 0));
    }
    for (int i = 0; i < 60; ++i)
        step(); // let the first volleys and coins be in the air

    std::vector<double> ms, drawMs;
    double fireCpu0 = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        platform.pumpEvents(engine);
        engine.frame(1.0 / 60.0);
        auto t1 = Clock::now();
        platform.present();
        auto t2 = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    double fireCpu = (processCpuMs() - fireCpu0) / double(frames);
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    double present = std::accumulate(drawMs.begin(), drawMs.end(), 0.0) / double(drawMs.size());
    auto stats = engine.service<GlRenderer>()->stats();
    std::printf("battle under fire, %d frames at %dx%d: mean %.2f ms (%.1f fps), p99 %.2f ms, max %.2f ms; "
                "swap/present %.2f ms of it; cpu %.1f ms a frame; coins %d; %d draw calls, %d meshes, %d "
                "triangles, %d shadow casters\n",
                frames, engine.screenSize().x, engine.screenSize().y, mean, 1000.0 / mean,
                percentile(ms, 0.99), percentile(ms, 1.0), present, fireCpu, manager->coinCount,
                int(stats.drawCalls), stats.meshesDrawn, stats.triangles, stats.shadowCasters);
    return 0;
}
