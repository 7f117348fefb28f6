// Frame time of the desktop renderer at 1280×720: 200 lit, shadow-casting cubes turning on a floor,
// a sun with shadows, two point lights and a small canvas, in a real window (run it under Xvfb:
// `xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render_cubes`). Each configuration
// prints mean, median and 99th percentile of whole frames (events, engine frame, draw, swap), and
// its ratio to an empty frame, because the machines are shared and noisy.
#include "app/game_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

using namespace engine;

namespace {

// The angle per update is speed times the frame's delta time, about the vertical axis, so cubes
// given different speeds drift out of step with each other.
class Turn final : public Component {
    ENGINE_COMPONENT(Turn)
public:
    float speed = 40.0f;
    void update() override { transform().rotate({0, speed * float(deltaTime()), 0}); }
};

void buildCubes(Engine& engine, int count) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setLocalPosition({0, 9, -16});
    cam->transform().lookAt({0, 0, 2});

    GameObject* floor = engine.createObject("Floor");
    floor->transform().setLocalPosition({0, -0.5f, 0});
    floor->transform().setLocalScale({60, 1, 60});
    auto* fr = floor->addComponent<MeshRenderer>();
    fr->mesh = primitiveMesh(PrimitiveShape::Box);
    fr->material.baseColor = {0.6f, 0.46f, 0.32f, 1};

    // The smallest square grid that holds count cubes. For 200, the root 14.14 rounds up to 15,
    // giving 13 full rows and a last row of 5.
    int side = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.createObject("Cube" + std::to_string(i));
        // Column and row are shifted by half the grid's width so that the columns centre on zero:
        // with side 15, x runs from -7 to 7, or -11.2 to 11.2 after the 1.6 spacing.
        float x = float(i % side) - float(side - 1) * 0.5f, z = float(i / side) - float(side - 1) * 0.5f;
        o->transform().setLocalPosition({x * 1.6f, 0.5f, z * 1.6f + 2.0f});
        o->transform().setLocalScale(glm::vec3(0.8f));
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = primitiveMesh(PrimitiveShape::Box);
        // Red takes 0.4, 0.65 or 0.9 and green 0.35 to 0.75 in steps of 0.1, so the colours repeat
        // every 15 cubes.
        r->material.baseColor = {0.4f + 0.5f * float(i % 3) / 2.0f, 0.35f + 0.4f * float(i % 5) / 4.0f, 0.3f,
                                 1};
        // Speeds cycle through 20, 30 and so on up to 80.
        o->addComponent<Turn>()->speed = 20.0f + float(i % 7) * 10.0f;
    }
    GameObject* sun = engine.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    auto* light = sun->addComponent<Light>();
    light->shadows = true;
    for (int i = 0; i < 2; ++i) {
        GameObject* lamp = engine.createObject("Lamp");
        lamp->transform().setLocalPosition({i ? 4.0f : -4.0f, 3, 0});
        auto* p = lamp->addComponent<Light>();
        p->type = LightType::Point;
        p->range = 8;
    }
    // The canvas is a root object like the cubes, so main switches it off together with them for
    // the empty frame.
    GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* label = engine.createObject("Coins", canvas);
    auto* rt = label->addComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {20, 20};
    rt->sizeDelta = {400, 50};
    label->addComponent<Text>()->text = "Монеты: 12 345";
}

struct Config {
    const char* name;
    int samples;
    bool shadows;
    bool cubes;
    // Frame times in milliseconds, gathered over all rounds; stays empty for a configuration that
    // the command line leaves out.
    std::vector<double> ms;
};

// Appends one wall-clock sample per frame to out, or runs the frames unrecorded when out is null.
void runFrames(Engine& engine, DesktopPlatform& platform, int frames, std::vector<double>* out) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        platform.pumpEvents(engine);
        // The step is constant rather than measured, so a slow machine is asked to simulate the
        // same time per frame as a fast one.
        engine.frame(1.0 / 60.0);
        platform.present();
        if (out) out->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number parses as 0 and is raised to 10, so there are samples to average.
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    int only = argc > 2 ? std::atoi(argv[2]) : -1; // one configuration (0-based), for profiling
    log::setQuiet(true);
    DesktopPlatform platform;
    if (!platform.open({.title = "bench_render_cubes"})) {
        std::fprintf(stderr, "bench_render_cubes: %s\n", platform.error().c_str());
        return 1;
    }
    // Declared after the platform, so it is destroyed first, while the platform still exists.
    Engine engine;
    app::addRenderer(engine, &platform);
    auto* renderer = engine.service<GlRenderer>();
    buildCubes(engine, 200);

    // The empty frame must stay at index 0: the loop below never skips that index, and its mean is
    // the base of every ratio.
    std::vector<Config> configs = {{"empty frame (clear, blit, swap)", 4, true, false, {}},
                                   {"200 cubes, 4x MSAA, shadows", 4, true, true, {}},
                                   {"200 cubes, no MSAA, shadows", 1, true, true, {}},
                                   {"200 cubes, 4x MSAA, no shadows", 4, false, true, {}},
                                   {"200 cubes, no MSAA, no shadows", 1, false, true, {}}};
    // Rounds of every configuration in turn, so that the load of a shared machine falls on all of
    // them alike and the ratios mean something.
    const int chunk = 40;
    for (int done = 0; done < frames; done += chunk)
        for (size_t k = 0; k < configs.size(); ++k) {
            // Configuration 0 runs even when another one is selected, because the ratio needs it.
            if (only >= 0 && k != 0 && int(k) != only) continue;
            Config& c = configs[k];
            renderer->setMsaaSamples(c.samples);
            renderer->setShadowsEnabled(c.shadows);
            // The camera stays active in every configuration, the empty one included.
            for (const auto& root : engine.sceneRoots())
                if (root->name() != "Main Camera") root->setActive(c.cubes);
            runFrames(engine, platform, 5, nullptr); // settle: targets resized, uploads done
            // The last round may be shorter: 100 frames are taken as 40, 40 and 20.
            runFrames(engine, platform, std::min(chunk, frames - done), &c.ms);
        }
    double base = mean(configs[0].ms);
    for (const Config& c : configs) {
        if (c.ms.empty()) continue;
        double m = mean(c.ms);
        // A mean of 4 ms over a base of 0.5 ms prints as 250 fps and 8.0x empty.
        std::printf("%-34s mean %6.2f ms  median %6.2f  p99 %6.2f  (%5.1f fps, %4.1fx empty)\n", c.name, m,
                    percentile(c.ms, 0.5), percentile(c.ms, 0.99), 1000.0 / m, m / base);
    }
    // The last configuration to run may have had shadows, multisampling or the cubes off, so the
    // full scene is restored and drawn before the counters are read.
    renderer->setMsaaSamples(4);
    renderer->setShadowsEnabled(true);
    for (const auto& root : engine.sceneRoots())
        root->setActive(true);
    runFrames(engine, platform, 2, nullptr);
    const RenderStats& s = renderer->stats();
    std::printf("per frame: %d draw calls, %d meshes, %d shadow casters, %d triangles; msaa %d\n",
                s.drawCalls, s.meshesDrawn, s.shadowCasters, s.triangles, renderer->msaaSamples());
    return 0;
}
