// The battle's fixed step under load: the real battle scene with four pistols at the ragdoll for 60
// simulated seconds, each set to atkCD 0.05 s. A gun fires once game time is strictly past its
// cool-down, so with 1/60 s steps a pistol fires every fourth step (0.067 s): the cadence printed
// is the one counted. Prints the step's mean and 99th percentile, its ratio to the
// bare Bullet step inside it, and the heap requests per frame, per shot and per scoring hit once the
// pools are warm, counted at this program's allocator, next to the periodic saves that fall into the
// count. The first run of the process is the cold one: it warms up in its own first seconds, and
// only its figures say what a fresh game costs.
#include "app/game_services.h"
#include "bench/support/heap_requests.h"
#include "bench/support/step_times.h"
#include "content/game_content.h"
#include "engine/automation/json_dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/gun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using namespace engine;
constexpr double kDt = 1.0 / 60.0;

// Heap requests from one frame on: what the frames cost, and what they did.
struct Tally {
    uint64_t requests = 0;
    long frames = 0, shots = 0, hits = 0;
    double firstSave = 0, nextSave = 0; // the manager's next save time when counting began, and at the end
    long saves(double period) const { return std::lround((nextSave - firstSave) / period); }
};

struct Result {
    double meanUs = 0, p99Us = 0, maxUs = 0, bulletMeanUs = 0;
    long shots = 0;
    int pistols = 0, steps = 0;
    // From 10 s on, when the pools are full, and from 30 s on, when the coins in flight have also
    // reached their most and every recycler holds the blocks they need.
    Tally warm, settled;
    float savePeriod = 0;
    int coins = 0;
};

// The manager's next save time, read from its declared fields as automation reads them (between
// counted frames: this asks the heap for plenty).
double nextSaveOf(const GameObject& manager) {
    const std::string json = objectJson(manager, false);
    const size_t at = json.find("\"timeTemp\":");
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + 11, nullptr);
}

Result runOnce() {
    Engine engine;
    engine.setFixedDeltaTime(kDt);
    app::addCoreServices(engine, true);
    std::string error;
    if (content::registerGameContent(engine, error) != content::ContentStatus::Ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    engine.loadScene("game");
    for (int i = 0; i < 31; ++i)
        engine.frame(kDt);

    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    GameObject* pistol = manager->atkObj.at(0).get();
    pool->StartPoolStandart(pistol);
    const int scoreAtk = pistol->getComponent<game::gun>()->scoreAtk; // the coins of one scoring hit
    const glm::vec3 spots[] = {{-1.5f, 0, 3}, {1.5f, 0, 3}, {-0.7f, 0, 3.2f}, {0.7f, 0, 3.2f}};
    for (glm::vec3 p : spots) {
        GameObject* g = engine.instantiate(*pistol, p, glm::quat(1, 0, 0, 0));
        g->getComponent<game::gun>()->atkCD = 0.05f;
    }

    auto* physics = engine.service<BulletPhysicsWorld>();
    std::vector<double> steps;
    double bulletTotal = 0;
    Result r;
    // Sorted, and kept from frame to frame, so that the bookkeeping of shots asks the heap for nothing.
    std::vector<GameObject*> wasActive, active;
    const int total = 3600, warmFrom = 600, settledFrom = 1800;
    r.pistols = int(std::size(spots));
    r.steps = total;
    for (int i = 0; i < total; ++i) {
        // Before the frame: a save in the first counted frame is a save of the count.
        if (i == warmFrom) r.warm.firstSave = nextSaveOf(manager->gameObject());
        if (i == settledFrom) r.settled.firstSave = nextSaveOf(manager->gameObject());
        const int coinsBefore = manager->coinCount;
        uint64_t before = bench_support::heapRequests();
        auto t0 = std::chrono::steady_clock::now();
        engine.frame(kDt);
        auto t1 = std::chrono::steady_clock::now();
        uint64_t requests = bench_support::heapRequests() - before;
        steps.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bulletTotal += physics->lastStepTiming().bulletSeconds * 1e6;
        // A shot is a pooled copy that became active this frame.
        long shotsNow = 0;
        active.clear();
        for (auto& ref : pool->ProjectilePool)
            if (GameObject* c = ref.get(); c && c->activeSelf()) active.push_back(c);
        std::sort(active.begin(), active.end());
        for (GameObject* c : active)
            if (!std::binary_search(wasActive.begin(), wasActive.end(), c)) ++shotsNow;
        std::swap(wasActive, active);
        r.shots += shotsNow;
        for (auto [from, tally] : {std::pair{warmFrom, &r.warm}, std::pair{settledFrom, &r.settled}}) {
            if (i < from) continue;
            tally->requests += requests; // the bookkeeping of shots above is not the game's
            ++tally->frames;
            tally->shots += shotsNow;
            tally->hits += (manager->coinCount - coinsBefore) / std::max(scoreAtk, 1);
        }
    }
    const bench_support::StepTimes times = bench_support::summarise(steps);
    r.meanUs = times.meanUs;
    r.p99Us = times.p99Us;
    r.maxUs = times.maxUs;
    r.bulletMeanUs = bulletTotal / double(total);
    r.coins = manager->coinCount;
    r.savePeriod = manager->saveCD;
    r.warm.nextSave = r.settled.nextSave = nextSaveOf(manager->gameObject());
    return r;
}

} // namespace

int main(int argc, char** argv) {
    log::setQuiet(true);
    std::printf(
        "battle: four pistols with atkCD 0.05 s, 60 simulated seconds (3600 fixed steps of 1/60 s)\n");
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        Result r = runOnce();
        auto per = [](uint64_t n, long count) { return count ? double(n) / double(count) : 0.0; };
        std::printf(
            "run %d: step mean %.1f us, p99 %.1f us, max %.1f us; Bullet alone %.1f us (step/Bullet %.2f); "
            "shots %ld (a pistol fires every %.2f steps), coins %d\n",
            run, r.meanUs, r.p99Us, r.maxUs, r.bulletMeanUs, r.meanUs / std::max(r.bulletMeanUs, 1e-9),
            r.shots, r.shots ? double(r.pistols) * r.steps / double(r.shots) : 0.0, r.coins);
        if (!bench_support::counting()) {
            std::printf("  heap requests: not counted (a sanitizer owns the allocator in this build)\n");
            continue;
        }
        for (auto [name, t] : {std::pair{"from 10 s", &r.warm}, std::pair{"from 30 s", &r.settled}})
            std::printf(
                "  heap requests %s%s: %llu over %ld frames, %ld shots, %ld scoring hits and %ld periodic "
                "saves: %.3f per frame, %.3f per shot, %.3f per hit\n",
                name, run == 0 ? " (cold process)" : " (after earlier runs)", (unsigned long long)t->requests,
                t->frames, t->shots, t->hits, t->saves(r.savePeriod), per(t->requests, t->frames),
                per(t->requests, t->shots), per(t->requests, t->hits));
    }
    return 0;
}
