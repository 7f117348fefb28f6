// Scenes: builders registered by name, loading now, at the end of the frame or in the background.
#include "engine/core/engine.h"

#include "engine/core/log.h"
#include "engine/core/start_marks.h"

namespace engine {

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

// Inside a frame only the name is kept, and a second call before the load replaces the first.
void Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::warning("Scene '" + std::string(name) +
                     "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    if (inFrame_)
        pendingLoad_ = std::string(name);
    else
        performLoad(std::string(name));
}

// An unknown name gives a handle that is already done, so a caller waiting on it can go on. A new
// request takes the place of one still pending.
std::shared_ptr<const SceneLoad> Engine::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::string(name);
    if (!hasScene(name)) {
        log::warning("Scene '" + std::string(name) +
                     "' couldn't be loaded: no scene of that name is registered");
        op->done_ = true;
        return op;
    }
    pendingAsync_ = op;
    return op;
}

void Engine::onSceneLoaded(Component& owner, std::function<void(const std::string&)> callback) {
    sceneLoadedListeners_.push_back({owner.id(), std::move(callback)});
}

void Engine::performLoad(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    const bool marking = start_marks::enabled();
    if (marking) start_marks::mark("build:" + name);
    // Reads the back afresh each turn, since destroying a root changes the list. Survivors are in
    // a list of their own and stay.
    while (!sceneRoots_.empty())
        destroyImmediate(sceneRoots_.back().get());
    sceneName_ = name;
    // Objects made by the builder wait in the batch, so none wakes before the scene is complete.
    beginBatch();
    it->second(*this);
    for (auto& r : sceneRoots_)
        batchObjects_.push_back(r.get());
    endBatch();
    if (marking) start_marks::mark("built:" + name);
    // A copy, because a callback may add listeners and move the vector; those added now first hear
    // of the next load.
    auto listeners = sceneLoadedListeners_;
    for (auto& l : listeners)
        if (ObjectRegistry::instance().get(l.owner)) l.callback(name);
    std::erase_if(sceneLoadedListeners_,
                  [](const SceneLoadedListener& l) { return !ObjectRegistry::instance().get(l.owner); });
}

} // namespace engine
