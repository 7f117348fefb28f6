// Frame time of the showcase with its skinned character, in a real window at 1280×720 (run it under
// Xvfb: `xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_showcase_character`). The game's
// own scene, with the character (55 bones, a shirt and trousers, walking) on screen; then a crowd of
// ten such characters, to show that skinning stays cheap; next to the same scene without them and an
// empty frame. Configurations take turns in rounds so that the load of a shared machine falls on all
// alike; each prints mean, median and 99th percentile of whole frames (events, engine frame, draw,
// swap), fps, CPU time of the whole process per frame, and its ratio to the scene without characters.
#include "bench/support/windowed_game.h"
#include "content/game_content.h"
#include "content/models/character_model.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/showcase/fgc_add_item.h"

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

namespace {

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

struct Config {
    const char* name;
    bool room, character, crowd, statues;
    std::vector<double> ms;
    double cpuMs = 0.0;
    RenderStats stats;
};

} // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(40, std::atoi(argv[1])) : 600;
    log::setQuiet(true);
    bench_support::WindowedGame game;
    if (!game.start("bench_showcase_character", "showcase")) return 1;
    Engine& engine = game.engine;
    auto step = [&] { game.step(); };
    step();
    GameObject* station = engine.find("CharacterStation");
    if (!station) {
        std::fprintf(stderr, "bench_showcase_character: the showcase has no CharacterStation\n");
        return 1;
    }
    // Nine more, dressed the same way, in two rows behind and beside the showcase's own.
    GameObject* crowd = engine.createObject("Crowd");
    GameObject* shirt = content::buildShirtTemplate(engine);
    GameObject* trousers = content::buildTrousersTemplate(engine);
    for (int i = 0; i < 9; ++i) {
        glm::vec3 at = station->transform().position() +
                       glm::vec3(-1.6f + 0.8f * float(i % 5), 0, -1.2f - 1.0f * float(i / 5));
        content::CharacterParts c =
            content::buildCharacter(engine, "Walker" + std::to_string(i), at, 20.0f * float(i));
        c.root->setParent(crowd, true);
        auto* dresser = c.root->addComponent<game::FGC_addItem>();
        dresser->addItem1 = shirt;
        dresser->addItem2 = trousers;
    }
    for (int i = 0; i < 30; ++i)
        step();
    // The same ten, posed, as plain meshes with the same triangles: what the crowd would cost unskinned.
    GameObject* statues = engine.createObject("Statues");
    for (size_t i = 0; i < crowd->childCount() + 1; ++i) {
        GameObject* source =
            i < crowd->childCount() ? crowd->child(i) : engine.find("CharacterStation/Character");
        for (SkinnedMeshRenderer* skin : source->getComponentsInChildren<SkinnedMeshRenderer>()) {
            std::vector<glm::mat4> matrices;
            skin->skinningMatrices(matrices);
            auto pose = [&](const SkinnedMesh& m) {
                auto posed = std::make_shared<Mesh>(m.name + " statue");
                for (size_t v = 0; v < m.positions.size(); ++v)
                    posed->positions.push_back(m.skinnedPosition(v, matrices));
                posed->indices = m.indices;
                posed->recalculateNormals();
                posed->recalculateBounds();
                return posed;
            };
            std::shared_ptr<Mesh> posed = pose(*skin->mesh);
            for (const MeshDetail& d : skin->mesh->details) // the same cuts at the same sizes
                posed->details.push_back({d.maxPixels, pose(static_cast<const SkinnedMesh&>(*d.mesh))});
            auto* r = engine.createObject("Statue", statues)->addComponent<MeshRenderer>();
            r->mesh = posed;
            r->material = skin->material;
        }
    }
    statues->setActive(false);

    std::vector<Config> configs = {
        {"empty frame (camera only)", false, false, false, false, {}, 0.0, {}},
        {"showcase without the character", true, false, false, false, {}, 0.0, {}},
        {"showcase, 1 character", true, true, false, false, {}, 0.0, {}},
        {"showcase, 10 characters", true, true, true, false, {}, 0.0, {}},
        {"10 unskinned statues, same meshes", true, false, false, true, {}, 0.0, {}}};
    auto apply = [&](const Config& c) {
        for (const auto& root : engine.sceneRoots()) {
            const std::string& n = root->name();
            if (n == "Main Camera" || n == "Canvas") continue;
            if (n == "Statues")
                root->setActive(c.statues);
            else if (n == "Crowd")
                root->setActive(c.crowd);
            else if (n == "CharacterStation")
                root->setActive(c.character);
            else
                root->setActive(c.room);
        }
    };
    using Clock = std::chrono::steady_clock;
    const int chunk = 40;
    for (int done = 0; done < frames; done += chunk)
        for (Config& c : configs) {
            apply(c);
            for (int i = 0; i < 5; ++i)
                step(); // settle
            double cpu0 = processCpuMs();
            int n = std::min(chunk, frames - done);
            for (int i = 0; i < n; ++i) {
                auto t0 = Clock::now();
                step();
                c.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            c.cpuMs += processCpuMs() - cpu0;
            c.stats = engine.service<GlRenderer>()->stats();
        }
    double base = mean(configs[1].ms);
    std::printf("%dx%d, %d frames each\n", engine.screenSize().x, engine.screenSize().y,
                int(configs[0].ms.size()));
    for (const Config& c : configs) {
        double m = mean(c.ms);
        std::printf(
            "%-32s mean %6.2f ms  median %6.2f  p99 %6.2f  (%5.1f fps)  cpu %6.2f ms  %4.2fx the scene "
            "without; %d skins, %d bones, %d meshes, %d draw calls, %d triangles\n",
            c.name, m, percentile(c.ms, 0.5), percentile(c.ms, 0.99), 1000.0 / m,
            c.cpuMs / double(c.ms.size()), m / base, c.stats.skinnedMeshes, c.stats.skinnedBones,
            c.stats.meshesDrawn, c.stats.drawCalls, c.stats.triangles);
    }
    return 0;
}
