// The whole game soaked headless, in one process, on the real scenes and the shipped catalogue:
//
// 1. The battle at its worst load for N simulated minutes (30 by default): a weapon held and dragged
//    across the floor and let go every two seconds (the pistol, the bow and the prop launchers by
//    turns), a knife thrown every two seconds, a tank called whenever none is around, and every prop
//    launcher, the bow, the pistol and the three particle-projectile guns placed on auto-fire pools
//    around the lane, while the three auto-fire spots are started again as soon as their runs end.
// 2. Then the menu opened and left M times (200 by default): Escape from the battle to the menu, the
//    loot menu opened, a box bought (the basic, the advanced and the unique by turns) and left to open,
//    a slot tapped to wear what it gave, Back to the shop, Escape to the menu, Play, and a second of
//    battle again.
//
// Every simulated minute it samples the objects the engine holds (in play, inactive included), the
// pools' copies, Bullet's objects, the running routines and the process's resident memory
// (/proc/self/statm), and prints the series. In the menu part it samples once more after every round
// trip, always at the same point of it. A series that grows after its warm-up beyond a small tolerance
// fails the run (exit status 1), and so does a load that fell short (a held weapon that did not move
// with the drag, a box not bought): the soak is a test as well as a report. A sanitizer build does not
// judge resident memory (the address sanitizer's quarantine holds freed blocks on purpose).
//
//   bench_soak [--minutes N] [--menus M]
#include "app/game_commands.h"
#include "app/game_services.h"
#include "bench/support/component_fields.h"
#include "bench/support/worst_load.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/game_content.h"
#include "content/weapons/weapon_templates.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/store/prefs_store.h"
#include "game/battle/control.h"
#include "game/battle/game_manage.h"
#include "game/battle/objects_pooler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using namespace engine;
constexpr double kDt = 1.0 / 60.0;
constexpr int kFramesPerMinute = 3600;

using bench_support::BoolSetter;
using bench_support::findWorstLoad;
using bench_support::WorstLoad;

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Sample {
    double minutes = 0;
    std::string scene;
    long objects = 0, active = 0, pools = 0, pooled = 0, bodies = 0, routines = 0, rssKb = 0;
};

Sample sample(Engine& engine) {
    Sample s;
    s.minutes = engine.frameTime() / 60.0;
    s.scene = engine.sceneName();
    engine.forEachObject([&](GameObject& o) {
        ++s.objects;
        s.active += o.activeInHierarchy() ? 1 : 0;
    });
    if (auto* pool = engine.findObjectOfType<game::ObjectsPooler>(true)) {
        s.pools = 1 + long(pool->AutoFireProjectilePools.size());
        s.pooled = long(pool->ProjectilePool.size());
        for (const auto& p : pool->AutoFireProjectilePools)
            s.pooled += long(p.size());
    }
    if (auto* physics = engine.service<BulletPhysicsWorld>()) s.bodies = physics->collisionObjectCount();
    s.routines = long(engine.runningRoutineCount());
    s.rssKb = residentKb();
    return s;
}

void printSeries(const char* title, const std::vector<Sample>& series) {
    std::printf("%s\n  %8s %-11s %8s %7s %6s %7s %7s %9s %9s\n", title, "minute", "scene", "objects", "active",
                "pools", "pooled", "bodies", "routines", "RSS MiB");
    for (const Sample& s : series)
        std::printf("  %8.2f %-11s %8ld %7ld %6ld %7ld %7ld %9ld %9.1f\n", s.minutes, s.scene.c_str(), s.objects,
                    s.active, s.pools, s.pooled, s.bodies, s.routines, double(s.rssKb) / 1024.0);
}

// A series stays flat when the mean of its last stretch tops the mean of its first stretch after the
// warm-up by no more than max(`absolute`, `relative` of the first). The battle's counts swing with the
// tanks and the auto-fire runs that come and go, so stretches are compared, not single samples: a
// leak lifts the whole last stretch, a busy minute in the middle does not.
struct Flatness {
    const char* name;
    long Sample::*field;
    long absolute;
    double relative;
};

// `steady`: every sample is taken at the same point of the same round, so the counts may not move at
// all beyond a few objects that come and go with the frame.
bool judge(const char* part, const std::vector<Sample>& series, size_t warmUp, bool steady, bool judgeMemory) {
    const Flatness swinging[] = {{"objects", &Sample::objects, 40, 0.03},
                                 {"pools", &Sample::pools, 0, 0.0},
                                 {"pooled copies", &Sample::pooled, 12, 0.05},
                                 {"Bullet objects", &Sample::bodies, 30, 0.05},
                                 {"routines", &Sample::routines, 24, 0.10},
                                 {"resident memory (KiB)", &Sample::rssKb, 2048, 0.02}};
    const Flatness still[] = {{"objects", &Sample::objects, 4, 0.0},
                              {"pools", &Sample::pools, 0, 0.0},
                              {"pooled copies", &Sample::pooled, 2, 0.0},
                              {"Bullet objects", &Sample::bodies, 2, 0.0},
                              {"routines", &Sample::routines, 2, 0.0},
                              {"resident memory (KiB)", &Sample::rssKb, 1024, 0.01}};
    const std::span<const Flatness> checks = steady ? std::span<const Flatness>(still) : swinging;
    if (series.size() < warmUp + 4) {
        std::printf("%s: too few samples (%zu) to judge after a warm-up of %zu\n", part, series.size(), warmUp);
        return false;
    }
    const size_t stretch = std::max<size_t>(2, (series.size() - warmUp) / 4);
    const size_t lastFrom = series.size() - stretch;
    bool flat = true;
    for (const Flatness& f : checks) {
        if (f.field == &Sample::rssKb && !judgeMemory) {
            std::printf("%s: %s not judged in this build\n", part, f.name);
            continue;
        }
        double first = 0, last = 0;
        for (size_t i = 0; i < stretch; ++i) {
            first += double(series[warmUp + i].*f.field) / double(stretch);
            last += double(series[lastFrom + i].*f.field) / double(stretch);
        }
        const double allowed = std::max(double(f.absolute), f.relative * first);
        const bool ok = last - first <= allowed;
        std::printf("%s: %s, mean of samples %zu-%zu %.1f, of samples %zu-%zu %.1f (growth %.1f, allowed %.1f): "
                    "%s\n",
                    part, f.name, warmUp + 1, warmUp + stretch, first, lastFrom + 1, series.size(), last,
                    last - first, allowed, ok ? "flat" : "GROWS");
        flat = flat && ok;
    }
    return flat;
}

struct Options {
    int minutes = 30, menus = 200;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--minutes" || a == "--menus") && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end || n < 1 || n > 100000) return false;
            (a == "--minutes" ? o.minutes : o.menus) = int(n);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_soak [--minutes N] [--menus M] (N, M from 1)\n");
        return 2;
    }
    log::setQuiet(true);
    const auto wallStart = std::chrono::steady_clock::now();

    Engine engine;
    engine.setFixedDeltaTime(kDt);
    engine.random().setSeed(14);
    app::addCoreServices(engine, true);
    app::addRenderer(engine, nullptr);
    app::addAdService(engine, true);
    std::string error;
    if (content::registerGameContent(engine, error) != content::ContentStatus::Ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    if (!std::holds_alternative<content::WeaponCatalogue>(loaded)) {
        std::fprintf(stderr, "%s\n", std::get<std::string>(loaded).c_str());
        return 2;
    }
    const content::WeaponCatalogue& catalogue = std::get<content::WeaponCatalogue>(loaded);

    // Every frame of both parts goes through here, so the minute's sample is never missed.
    std::vector<Sample> minutes;
    auto step = [&] {
        engine.frame(kDt);
        if (engine.frameCount() % kFramesPerMinute == 0) minutes.push_back(sample(engine));
    };
    std::ostringstream replies, failures;
    ScriptRunner runner(engine, step, replies, failures);
    runner.addCommands(app::gameCommands());
    auto run = [&](const std::string& line) {
        if (runner.runCommand(line, 0)) return;
        std::fprintf(stderr, "the soak's command '%s' failed: %s\n", line.c_str(), failures.str().c_str());
        std::exit(2);
    };

    // --- The battle at its worst load -------------------------------------------------------------
    engine.loadScene("game");
    run("wait 0.6"); // past the start delay
    auto* manager = engine.findObjectOfType<game::gameManage>();
    auto* pool = engine.findObjectOfType<game::ObjectsPooler>();
    auto* pointer = engine.findObjectOfType<game::control>();
    auto* input = engine.service<Input>();
    const WorstLoad load = findWorstLoad(engine, catalogue);
    std::vector<int> placedWeapons = {load.pistol, load.bow, load.effectGuns[0], load.effectGuns[1],
                                      load.effectGuns[2]};
    placedWeapons.insert(placedWeapons.end(), load.props.begin(), load.props.end());
    int launchers = 0;
    for (size_t i = 0; i < placedWeapons.size(); ++i) {
        if (placedWeapons[i] < 0) continue;
        GameObject* weapon = manager->atkObj.at(size_t(placedWeapons[i])).get();
        pool->StartPoolAutoFire(weapon);
        // In an arc in front of the dummy, clear of the dragged weapon's path.
        const float a = float(i) / float(placedWeapons.size()) * 3.14159f;
        GameObject* copy = engine.instantiate(*weapon, {2.6f * std::cos(a), 0, 2.2f + 1.2f * std::sin(a)},
                                              glm::quat(1, 0, 0, 0));
        BoolSetter autoFire("AutoFire", true);
        for (const auto& c : copy->components())
            c->fields(autoFire);
        launchers += autoFire.found ? 1 : 0;
    }
    std::vector<int> held = {load.pistol, load.bow};
    held.insert(held.end(), load.props.begin(), load.props.end());
    held.erase(std::remove(held.begin(), held.end(), -1), held.end());
    std::printf("soak: %d simulated minutes of the battle at the worst load, then the menu opened and left %d "
                "times\n  %d launchers on auto-fire (%zu prop launchers), %zu weapons held by turns, knife %s, "
                "tank %s, %zu auto-fire spots\n",
                options.minutes, options.menus, launchers, load.props.size(), held.size(),
                load.knife >= 0 ? "yes" : "none", load.tank >= 0 ? "yes" : "none", manager->autoFirePoint.size());

    long autoRuns = 0, holds = 0, dragged = 0, knives = 0, tanks = 0;
    glm::vec3 pickedUpAt{0};
    const glm::vec2 knifeSpot{640, 600}, tankSpot{900, 620};
    const long battleFrames = long(options.minutes) * kFramesPerMinute;
    while (long(engine.frameCount()) < battleFrames) {
        // A two-second round of the pointer: a weapon pressed down, dragged across the floor for
        // a second, let go; a knife; a tank when none is around.
        const long f = long(engine.frameCount()) % 120;
        if (f == 0 && !held.empty()) {
            pointer->objNum = held[size_t(holds++) % held.size()];
            input->queuePointer(PointerAction::Down, {520, 610});
        } else if (f > 0 && f < 60) {
            // Across the lane in front of the dummy, left to right, in a wave.
            const float t = float(f) / 60.0f;
            input->queuePointer(PointerAction::Move, {520 + 240 * t, 610 - 25 * std::sin(6.28318f * t)});
        } else if (f == 60) {
            input->queuePointer(PointerAction::Up, {760, 610});
        } else if (f == 70 && load.knife >= 0) {
            pointer->objNum = load.knife;
            input->queuePointer(PointerAction::Down, knifeSpot);
            ++knives;
        } else if (f == 90 && load.tank >= 0 && engine.findAllWithTag("atkTank").empty()) {
            pointer->objNum = load.tank;
            input->queuePointer(PointerAction::Down, tankSpot);
            ++tanks;
        } else if (f == 71 || f == 91) {
            input->queuePointer(PointerAction::Up, f == 71 ? knifeSpot : tankSpot);
        }
        for (size_t k = 0; k < manager->autoFirePoint.size() && k < load.autoFireGuns.size(); ++k)
            if (manager->autoFirePoint[k]->gameObject().activeSelf()) {
                manager->btnAutoFire(load.autoFireGuns[k]);
                ++autoRuns;
            }
        step();
        // The held weapon is where the press put it after the first frame, and elsewhere by the last
        // frame of the drag.
        if (const engine::Transform* heldNow = pointer->heldWeapon(); heldNow && (f == 1 || f == 59)) {
            if (f == 1) pickedUpAt = heldNow->position();
            else dragged += glm::distance(pickedUpAt, heldNow->position()) > 0.2f ? 1 : 0;
        }
    }
    const size_t battleSamples = minutes.size();
    std::printf("  battle: %ld weapons held, %ld of them seen dragged across the floor, %ld knives, %ld tanks called, "
                "%ld auto-fire runs, coins %d\n",
                holds, dragged, knives, tanks, autoRuns, manager->coinCount);

    // --- The menu opened and left -----------------------------------------------------------------
    std::vector<Sample> trips;
    int bought = 0;
    for (int trip = 0; trip < options.menus; ++trip) {
        // Enough coins for the dearest box, saved by the battle as it leaves.
        if (auto* battle = engine.findObjectOfType<game::gameManage>()) battle->coinCount = 60000;
        run("key escape");
        run("frames 3");
        run("click OpenLootMenu");
        run("frames 1");
        const int box = 1 + trip % 3;
        const int before = engine.prefs().getInt("coin");
        run("click ChooseLootBox" + std::to_string(box));
        run("frames 1");
        bought += engine.prefs().getInt("coin") < before ? 1 : 0;
        run("wait 4"); // the opening, to its last marker
        // A tap on a slot wears what it gave and shows the way back; Back is the shop, Escape the menu.
        run("tap-on Slot" + std::to_string(1 + trip % 3) + "/SelectButton3D" + std::to_string(trip % 3));
        run("frames 2");
        run("click GetBackToCharSelect");
        run("frames 2");
        run("key escape");
        run("frames 2");
        run("click btnPlay");
        run("wait 1");
        trips.push_back(sample(engine));
    }
    std::printf("  menu: %d round trips, %d boxes bought and opened\n", options.menus, bought);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    printSeries("every simulated minute:", minutes);
    std::vector<Sample> everyTenth;
    for (size_t i = 0; i < trips.size(); ++i)
        if (i % 10 == 9 || i + 1 == trips.size()) everyTenth.push_back(trips[i]);
    printSeries("after every tenth round trip through the menu (back in the battle for a second):", everyTenth);

#ifdef RR_SOAK_MEMORY_UNJUDGED
    const bool judgeMemory = false;
#else
    const bool judgeMemory = true;
#endif
    const std::vector<Sample> battle(minutes.begin(), minutes.begin() + long(battleSamples));
    bool flat = judge("battle", battle, options.minutes >= 10 ? 3 : 1, false, judgeMemory);
    flat = judge("menu round trips", trips, options.menus >= 40 ? 10 : 2, true, judgeMemory) && flat;
    // The load itself is part of the verdict: a soak whose weapon never moved or whose boxes were never
    // bought would be flat for nothing.
    const bool allBought = bought == options.menus && dragged == holds;
    if (!allBought)
        std::printf("the load fell short: %d of %d boxes bought, %ld of %ld held weapons dragged\n", bought,
                    options.menus, dragged, holds);
    std::printf("soak %s in %.1f s of wall time (%.1f simulated minutes)\n",
                flat && allBought ? "flat" : "FAILED", wallSeconds, engine.frameTime() / 60.0);
    return flat && allBought ? 0 : 1;
}
