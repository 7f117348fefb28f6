// Frames with the weapon selector open ask the heap for nothing: the real battle scene, headless, with
// the selector opened through its button and every list and page visited once (each button starts
// when it is first shown), then counted frame by frame, first idle and then with three auto-fire runs
// counting down on their sub-buttons. Frames in which the periodic save writes the store are counted
// apart: SQLite asks the heap for a few blocks per committed write, and the save is not the
// selector's. Exits with 1 when a frame of the selector's own asked the heap.
#include "app/game_services.h"
#include "bench/support/heap_requests.h"
#include "content/game_content.h"
#include "engine/automation/json_dump.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "game/battle/auto_fire_cd.h"
#include "game/battle/btn_control.h"
#include "game/battle/game_manage.h"
#include "game/battle/shop_list.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
constexpr double kDt = 1.0 / 60.0;

struct Tally {
    uint64_t requests = 0, saveRequests = 0;
    long frames = 0, framesAsking = 0, saveFrames = 0;
};

// The manager's next save time, read from its declared fields as automation reads them (between
// counted frames: this asks the heap for plenty).
double nextSaveOf(const GameObject& manager) {
    const std::string json = objectJson(manager, false);
    const size_t at = json.find("\"timeTemp\":");
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + 11, nullptr);
}

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.frame(kDt);
}

Tally count(Engine& engine, const GameObject& manager, int n) {
    Tally t;
    for (int i = 0; i < n; ++i) {
        const double saveBefore = nextSaveOf(manager);
        const uint64_t before = bench_support::heapRequests();
        engine.frame(kDt);
        const uint64_t requests = bench_support::heapRequests() - before;
        if (nextSaveOf(manager) != saveBefore) {
            ++t.saveFrames;
            t.saveRequests += requests;
            continue;
        }
        ++t.frames;
        t.requests += requests;
        t.framesAsking += requests > 0;
    }
    return t;
}

bool click(Engine& engine, GameObject* control) {
    auto* events = engine.service<EventSystem>();
    return control && events && events->click(*control);
}

} // namespace

int main() {
    log::setQuiet(true);
    Engine engine;
    engine.setFixedDeltaTime(kDt);
    app::addCoreServices(engine, true);
    std::string error;
    if (content::registerGameContent(engine, error) != content::ContentStatus::Ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Every weapon unlocked, so that every gun offers auto-fire.
    for (int i = 0; i < 64; ++i)
        engine.prefs().setInt("atkObj" + std::to_string(i), 1);
    engine.loadScene("game");
    frames(engine, 31);

    auto* gm = engine.findObjectOfType<game::gameManage>();
    if (!gm || !gm->WeaponsSelector || gm->WeaponCategories.empty()) {
        std::fprintf(stderr, "the battle scene has no weapon selector\n");
        return 1;
    }
    if (!click(engine, engine.find("ShowWeaponsSelector"))) {
        std::fprintf(stderr, "no ShowWeaponsSelector control to open the selector with\n");
        return 1;
    }
    frames(engine, 1);
    // Every list, every page: each button starts the first time it is shown.
    for (auto& list : gm->WeaponCategories) {
        gm->ShowList(list);
        frames(engine, 1);
        auto* shop = list->getComponent<game::ShopList>();
        for (int page = 0; page < 8 && shop && shop->PageIndex < int(list->childCount()) - 12; ++page) {
            gm->NextPage();
            frames(engine, 1);
        }
        while (shop && shop->PageIndex > 0) {
            gm->PrevPage();
            frames(engine, 1);
        }
    }
    gm->ShowList(gm->WeaponCategories.size() > 1 ? gm->WeaponCategories[1] : gm->WeaponCategories[0]);
    frames(engine, 120);

    if (!bench_support::counting()) {
        std::printf(
            "selector frames: heap requests not counted (a sanitizer owns the allocator in this build)\n");
        return 0;
    }
    const Tally idle = count(engine, gm->gameObject(), 600);

    // Three runs, from the first auto-fire sub-buttons on screen, counting down while the selector
    // stays open. First with the guns on the spots held silent, so that the frames are the
    // selector's and the countdowns' own; then firing, which also fills the runs' pools, the coin
    // effects' recyclers and Bullet's block pool (the shots' and hits' own warm-up, which the battle
    // benches measure): shown, not held to zero.
    int runs = 0;
    game::btncontrol* running = nullptr;
    for (game::btncontrol* sub : engine.findObjectsOfType<game::btncontrol>())
        if (runs < 3 && sub->gameObject().name() == "btnAutoFire" && !sub->autoDO) {
            sub->onPointerDown(PointerEvent{});
            runs += sub->autoDO;
            if (sub->autoDO) running = sub;
        }
    std::vector<Component*> launchers;
    for (game::autoFireCD* run : engine.findObjectsOfType<game::autoFireCD>())
        for (auto& c : run->gameObject().components())
            if (c.get() != run && c->enabled() && c->phases() & PhaseFixedUpdate)
                launchers.push_back(c.get());
    for (Component* c : launchers)
        c->setEnabled(false);
    frames(engine, 60);
    const int64_t leftBefore = running ? running->remainingMilliseconds() : 0;
    const Tally countdowns = count(engine, gm->gameObject(), 600);
    const int64_t leftAfter = running ? running->remainingMilliseconds() : 0;
    for (Component* c : launchers)
        c->setEnabled(true);
    const Tally firing = count(engine, gm->gameObject(), 900); // the runs last 30 s
    const bool stillOpen = gm->IsSelectorActive();

    bool clean = stillOpen;
    const std::pair<const char*, const Tally*> phases[] = {
        {"idle, 10 s", &idle},
        {"three auto-fire runs counting down, their guns silent, 10 s", &countdowns},
        {"the same runs firing, 15 s (not held to zero)", &firing},
    };
    for (auto [name, t] : phases) {
        std::printf("selector open, %s: %llu heap requests over %ld frames (%ld of them asked); "
                    "%ld periodic saves apart, %llu requests\n",
                    name, (unsigned long long)t->requests, t->frames, t->framesAsking, t->saveFrames,
                    (unsigned long long)t->saveRequests);
        if (t != &firing) clean = clean && t->requests == 0;
    }
    std::printf(
        "auto-fire runs started: %d, a countdown went from %lld to %lld ms; selector still open: %s\n", runs,
        (long long)leftBefore, (long long)leftAfter, stillOpen ? "yes" : "no");
    return clean && runs == 3 && leftAfter < leftBefore ? 0 : 1;
}
