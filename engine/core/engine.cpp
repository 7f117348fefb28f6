// The engine itself: construction and teardown, the preference store, services, and the frame loop.
#include "engine/core/engine.h"

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine {

Engine::Engine() : resources_(*this) {}

Engine::~Engine() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Scene objects go first (their onDestroy may still reach survivors), templates last.
    while (!sceneRoots_.empty())
        destroyImmediate(sceneRoots_.back().get());
    while (!survivorRoots_.empty())
        destroyImmediate(survivorRoots_.back().get());
    templateRoots_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    services_.clear();
    prefs_.reset();
    if (!temporaryPrefsDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryPrefsDir_, ec);
    }
}

void Engine::setPrefs(std::unique_ptr<PrefsStore> store) {
    prefs_ = std::move(store);
}

PrefsStore& Engine::prefs() {
    if (!prefs_) {
        // A store of its own in a directory made fresh for it: process ids come round again, and a
        // store (or its journal) left by a process that never ran its destructors must not be met.
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = "/tmp";
        std::string pattern = (dir / "engine-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            temporaryPrefsDir_ = pattern;
            prefs_ = std::make_unique<PrefsStore>(temporaryPrefsDir_ + "/prefs.sqlite");
        } else {
            log::warning("no temporary directory for the store (" + dir.string() + "); keeping it in memory");
            prefs_ = std::make_unique<PrefsStore>(":memory:");
        }
    }
    return *prefs_;
}

// --- Time and the frame -------------------------------------------------------------------------

void Engine::setFixedDeltaTime(double seconds) {
    if (seconds > 0) fixedDelta_ = seconds;
}

void Engine::addService(std::unique_ptr<Service> service) {
    services_.push_back(std::move(service));
}

void Engine::quit() {
    if (quit_) return;
    quit_ = true;
    std::vector<Ref<Component>> all;
    forEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components_)
                all.emplace_back(c.get());
        },
        false);
    for (auto& r : all)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->onApplicationQuit();
}

void Engine::frame(double dt) {
    inFrame_ = true;
    if (pendingAsync_) {
        if (pendingAsync_->framesWaited_++ >= 1) {
            auto op = std::move(pendingAsync_);
            performLoad(op->name_);
            op->done_ = true;
        }
    }

    unscaledDelta_ = dt;
    unscaledTime_ += dt;
    frameDelta_ = dt * timeScale_;
    frameTime_ += frameDelta_;
    ++frameCount_;

    int steps = 0;
    while (fixedTime_ + fixedDelta_ <= frameTime_ + kTimeEpsilon) {
        if (steps++ >= maxFixedSteps_) { // too far behind: drop the backlog rather than spiral
            fixedTime_ = frameTime_;
            break;
        }
        fixedTime_ += fixedDelta_;
        inFixedStep_ = true;
        runPhase(0);
        for (auto& s : services_)
            s->fixedStep(fixedDelta_);
        inFixedStep_ = false;
    }

    for (auto& s : services_)
        s->input();
    runPhase(1);
    runRoutines();
    runTimers();
    runDelayedDestroys();
    runPhase(2);
    runDeferredDestroys();
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        performLoad(name);
    }
    for (auto& s : services_)
        s->render();
    for (auto& s : services_)
        s->gui();
    runPhase(3);
    for (auto& s : services_)
        s->endFrame();
    inFrame_ = false;
}

} // namespace engine
