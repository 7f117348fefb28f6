// The battle's fixed step at the worst load of the whole arsenal, all at once, on the real battle scene
// for 60 simulated seconds: a held pistol, a bow, a prop launcher whose props break on the dummy, a
// knife thrown every second, one tank visit after another, the three guns whose projectiles carry
// the particle effect scripts, and the three auto-fire spots busy with the fastest-firing guns (each run
// started again as soon as it ends). Each family is found in the shipped catalogue by what it is (its
// launcher kind, or the component its projectile carries), never by its index, and the run says which
// families the catalogue does not hold yet.
//
// The pool keeps one standard template (the weapon placed last) and one pool per auto-fire template, so
// the launchers placed here fire from auto-fire pools, as auto-fire copies do in the game, while the
// pointer control places and throws the knives and calls the tanks through the standard pool. Calling
// a tank and throwing a knife each switch the standard template, which destroys the old copies and
// makes new ones: those frames are counted apart from the shots, and so are the frames in which an
// auto-fire run ended (its copy and pool go) or starts again (a new copy and pool).
//
// Prints the step's mean and 99th percentile, its ratio to the bare Bullet step inside it, the bodies
// Bullet holds (broken props' chunks must sleep or leave, not pile up) and the heap requests per frame
// and per shot once the pools are warm, counted at this program's allocator. With RR_HEAP_BACKTRACE=1
// in the environment it also writes the call stack of every request of a warm frame to standard error
// (an address in this program, the hex number after its '+', reads with `addr2line -C -f -i -e
// bench_battle_worst NUMBER`).
#include "app/game_services.h"
#include "bench/support/component_fields.h"
#include "bench/support/heap_requests.h"
#include "bench/support/step_times.h"
#include "bench/support/worst_load.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/game_content.h"
#include "content/weapons/weapon_templates.h"
#include "engine/automation/json_dump.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace engine;
constexpr double kDt = 1.0 / 60.0;

using bench_support::BoolSetter;
using bench_support::findWorstLoad;
using bench_support::WorstLoad;

// The manager's next save time, read from its declared fields as automation reads them (between
// counted frames: this asks the heap for plenty).
double nextSaveOf(const GameObject& manager) {
    const std::string json = objectJson(manager, false);
    const size_t at = json.find("\"timeTemp\":");
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + 11, nullptr);
}

struct Tally {
    uint64_t requests = 0;
    long frames = 0, shots = 0;
};

struct Result {
    double meanUs = 0, p99Us = 0, maxUs = 0, bulletMeanUs = 0;
    long shots = 0, knives = 0, tanks = 0, autoRuns = 0;
    int launchers = 0;
    Tally warm;                // from 10 s on, the frames with neither of the two below
    Tally saves;               // from 10 s on, frames with a periodic save of the coins
    Tally switches;            // from 10 s on, frames in which the standard template changed (or a run)
    bool savesFollowed = true; // the save frames foreseen here end where the manager's next save says
    int bodiesAt[3] = {};      // Bullet's objects at 10 s, 30 s and 60 s
    int coins = 0;
    std::vector<std::string> missing;
};

Result runOnce() {
    Engine engine;
    engine.setFixedDeltaTime(kDt);
    app::addCoreServices(engine, true);
    std::string error;
    if (content::registerGameContent(engine, error) != content::ContentStatus::Ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    if (!std::holds_alternative<content::WeaponCatalogue>(loaded)) {
        std::fprintf(stderr, "%s\n", std::get<std::string>(loaded).c_str());
        std::exit(1);
    }
    const content::WeaponCatalogue& catalogue = std::get<content::WeaponCatalogue>(loaded);
    engine.loadScene("game");
    for (int i = 0; i < 31; ++i) // past the start delay
        engine.frame(kDt);

    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    auto* pointer = engine.findObjectOfType<game::control>();
    auto* input = engine.service<Input>();
    const WorstLoad load = findWorstLoad(engine, catalogue);
    Result r;

    // The launchers stand around the lane, each on its own auto-fire pool.
    struct Placed {
        const char* family;
        int index;
        glm::vec3 spot;
    };
    const Placed placed[] = {{"pistol", load.pistol, {-1.5f, 0, 3}},
                             {"bow", load.bow, {1.5f, 0, 3}},
                             {"prop launcher whose props break", load.breakingProp, {-0.7f, 0, 3.2f}},
                             {"arcane gun", load.effectGuns[0], {0.7f, 0, 3.2f}},
                             {"facet gun", load.effectGuns[1], {-2.0f, 0, 2.2f}},
                             {"retro gun", load.effectGuns[2], {2.0f, 0, 2.2f}}};
    for (const Placed& p : placed) {
        if (p.index < 0) {
            r.missing.emplace_back(p.family);
            continue;
        }
        GameObject* weapon = manager->atkObj.at(size_t(p.index)).get();
        pool->StartPoolAutoFire(weapon);
        GameObject* copy = engine.instantiate(*weapon, p.spot, glm::quat(1, 0, 0, 0));
        BoolSetter autoFire("AutoFire", true);
        for (const auto& c : copy->components())
            c->fields(autoFire);
        if (!autoFire.found) {
            std::fprintf(stderr, "the %s has no AutoFire field\n", p.family);
            std::exit(1);
        }
        ++r.launchers;
    }
    if (load.autoFireGuns.size() < manager->autoFirePoint.size()) r.missing.emplace_back("auto-fire guns");
    if (load.knife < 0) r.missing.emplace_back("knife");
    if (load.tank < 0) r.missing.emplace_back("tank");

    auto* physics = engine.service<BulletPhysicsWorld>();
    std::vector<double> steps;
    double bulletTotal = 0;
    std::vector<GameObject*> wasActive, active;
    std::vector<const game::ObjectsPooler::Pool*> pools;
    const int total = 3600, warmFrom = 600;
    const glm::vec2 knifeSpot{640, 600}, tankSpot{900, 620};
    // The press that the frame ahead delivers, and its release one frame later.
    bool releaseKnife = false, releaseTank = false;
    // The manager saves in the step whose time passes its next save time, and then waits saveCD more.
    double nextSave = 0;
    for (int i = 0; i < total; ++i) {
        // Input between frames, like a player's: a knife every second, a tank whenever none is around.
        if (releaseKnife || releaseTank) {
            input->queuePointer(PointerAction::Up, releaseKnife ? knifeSpot : tankSpot);
            releaseKnife = releaseTank = false;
        } else if (load.knife >= 0 && i % 60 == 0) {
            pointer->objNum = load.knife;
            input->queuePointer(PointerAction::Down, knifeSpot);
            releaseKnife = true;
            ++r.knives;
        } else if (load.tank >= 0 && i % 60 == 30 && engine.findAllWithTag("atkTank").empty()) {
            pointer->objNum = load.tank;
            input->queuePointer(PointerAction::Down, tankSpot);
            releaseTank = true;
            ++r.tanks;
        }
        if (i == warmFrom) nextSave = nextSaveOf(manager->gameObject());
        // Every free auto-fire spot gets its gun again; a spot is free while its object is active.
        bool runsChanged = false;
        for (size_t k = 0; k < manager->autoFirePoint.size() && k < load.autoFireGuns.size(); ++k)
            if (manager->autoFirePoint[k]->gameObject().activeSelf()) {
                manager->btnAutoFire(load.autoFireGuns[k]);
                runsChanged = true;
                ++r.autoRuns;
            }
        const GameObject* standardBefore = pool->GetProjectileToPool();
        bench_support::traceBegin();
        uint64_t before = bench_support::heapRequests();
        auto t0 = std::chrono::steady_clock::now();
        engine.frame(kDt);
        auto t1 = std::chrono::steady_clock::now();
        uint64_t requests = bench_support::heapRequests() - before;
        bench_support::traceEnd();
        steps.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bulletTotal += physics->lastStepTiming().bulletSeconds * 1e6;

        // A shot is a pooled copy, of any pool, that became active this frame.
        pools.clear();
        pools.push_back(&pool->ProjectilePool);
        for (const auto& p : pool->AutoFireProjectilePools)
            pools.push_back(&p);
        active.clear();
        for (const auto* p : pools)
            for (const auto& ref : *p)
                if (GameObject* c = ref.get(); c && c->activeSelf()) active.push_back(c);
        std::sort(active.begin(), active.end());
        long shotsNow = 0;
        for (GameObject* c : active)
            if (!std::binary_search(wasActive.begin(), wasActive.end(), c)) ++shotsNow;
        std::swap(wasActive, active);
        r.shots += shotsNow;
        for (const auto& spot : manager->autoFirePoint)
            runsChanged = runsChanged || spot->gameObject().activeSelf();
        if (i >= warmFrom) {
            const bool saved = engine.fixedTime() > nextSave;
            if (saved) nextSave = engine.fixedTime() + manager->saveCD;
            Tally& t = saved                                                           ? r.saves
                       : pool->GetProjectileToPool() == standardBefore && !runsChanged ? r.warm
                                                                                       : r.switches;
            if (&t == &r.warm && requests > 0 && bench_support::tracing()) {
                std::fprintf(stderr, "=== frame %d: %llu warm requests\n", i, (unsigned long long)requests);
                bench_support::traceWrite();
            }
            t.requests += requests;
            ++t.frames;
            t.shots += shotsNow;
        }
        if (i == warmFrom) r.bodiesAt[0] = physics->collisionObjectCount();
        if (i == 1800) r.bodiesAt[1] = physics->collisionObjectCount();
    }
    r.bodiesAt[2] = physics->collisionObjectCount();
    r.savesFollowed = std::abs(nextSaveOf(manager->gameObject()) - nextSave) < kDt / 2;
    const bench_support::StepTimes times = bench_support::summarise(steps);
    r.meanUs = times.meanUs;
    r.p99Us = times.p99Us;
    r.maxUs = times.maxUs;
    r.bulletMeanUs = bulletTotal / double(total);
    r.coins = manager->coinCount;
    return r;
}

} // namespace

int main(int argc, char** argv) {
    log::setQuiet(true);
    std::printf("battle at the worst load, 60 simulated seconds (3600 fixed steps of 1/60 s): a held pistol, "
                "a bow, a prop launcher, a knife a second, tank visits, three particle-projectile guns, "
                "three auto-fire spots\n");
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        Result r = runOnce();
        if (run == 0) {
            std::string missing;
            for (const std::string& m : r.missing)
                missing += (missing.empty() ? "" : ", ") + m;
            std::printf("missing from the catalogue: %s\n", missing.empty() ? "none" : missing.c_str());
        }
        auto per = [](uint64_t n, long count) { return count ? double(n) / double(count) : 0.0; };
        std::printf("run %d: step mean %.1f us, p99 %.1f us, max %.1f us; Bullet alone %.1f us (step/Bullet "
                    "%.2f); %d launchers, %ld auto-fire runs, %ld knives, %ld tanks called, shots %ld, coins "
                    "%d; Bullet objects "
                    "%d at 10 s, %d at 30 s, %d at 60 s\n",
                    run, r.meanUs, r.p99Us, r.maxUs, r.bulletMeanUs,
                    r.meanUs / std::max(r.bulletMeanUs, 1e-9), r.launchers, r.autoRuns, r.knives, r.tanks,
                    r.shots, r.coins, r.bodiesAt[0], r.bodiesAt[1], r.bodiesAt[2]);
        if (!bench_support::counting()) {
            std::printf("  heap requests: not counted (a sanitizer owns the allocator in this build)\n");
            continue;
        }
        std::printf(
            "  heap requests from 10 s%s: %llu over %ld frames and %ld shots: %.3f per frame, %.3f per "
            "shot; %ld frames with a periodic save%s: %llu requests; %ld frames that switched the standard "
            "template or began or ended an auto-fire run: %llu requests\n",
            run == 0 ? " (cold process)" : " (after earlier runs)", (unsigned long long)r.warm.requests,
            r.warm.frames, r.warm.shots, per(r.warm.requests, r.warm.frames),
            per(r.warm.requests, r.warm.shots), r.saves.frames,
            r.savesFollowed ? "" : " (MISCOUNTED: the manager's next save is elsewhere)",
            (unsigned long long)r.saves.requests, r.switches.frames, (unsigned long long)r.switches.requests);
    }
    return 0;
}
