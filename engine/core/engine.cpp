#include "engine/core/engine.h"

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9;

uint64_t key(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

// Rewrites references that point inside a copied hierarchy to the copy.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::vector<std::pair<uint64_t, ObjectId>>& map) : map_(map) {}
    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, long long&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, double&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, glm::vec2&) override {}
    void visit(const char*, glm::vec3&) override {}
    void visit(const char*, glm::vec4&) override {}
    void visit(const char*, glm::quat&) override {}
    void visitAsset(const char*, const std::string*) override {}
    void beginArray(const char*, size_t) override {}
    void endArray() override {}
    void visit(const char*, RefBase& ref) override {
        uint64_t k = key(ref.id());
        auto it = std::lower_bound(map_.begin(), map_.end(), k,
                                   [](const auto& e, uint64_t v) { return e.first < v; });
        if (it != map_.end() && it->first == k) ref.setId(it->second);
    }

private:
    const std::vector<std::pair<uint64_t, ObjectId>>& map_;
};

} // namespace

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
    if (!temporaryPrefsPath_.empty()) {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(temporaryPrefsPath_ + suffix, ec);
    }
}

void Engine::setPrefs(std::unique_ptr<PrefsStore> store) {
    prefs_ = std::move(store);
}

PrefsStore& Engine::prefs() {
    if (!prefs_) {
        static std::atomic<int> counter{0};
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = "/tmp";
        temporaryPrefsPath_ = (dir / ("ragdoll-range-" + std::to_string(getpid()) + "-" +
                                      std::to_string(counter++) + ".sqlite"))
                                  .string();
        prefs_ = std::make_unique<PrefsStore>(temporaryPrefsPath_);
    }
    return *prefs_;
}

// --- Objects ------------------------------------------------------------------------------------

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    ObjectHome home = parent ? parent->home() : ObjectHome::Scene;
    auto object = std::make_unique<GameObject>(*this, std::move(name), home);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->activeInHierarchy_ = parent->activeInHierarchy_ && raw->activeSelf_;
    } else {
        raw->activeInHierarchy_ = home != ObjectHome::Template;
        adoptRoot(std::move(object));
    }
    if (batchDepth_ > 0 && home != ObjectHome::Template) batchObjects_.push_back(raw);
    return raw;
}

GameObject* Engine::createTemplateRoot(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), ObjectHome::Template);
    GameObject* raw = object.get();
    raw->activeInHierarchy_ = false; // templates never run
    templateRoots_.push_back(std::move(object));
    return raw;
}

void Engine::adoptRoot(std::unique_ptr<GameObject> object) {
    switch (object->home_) {
    case ObjectHome::Scene:
        sceneRoots_.push_back(std::move(object));
        break;
    case ObjectHome::Survivor:
        survivorRoots_.push_back(std::move(object));
        break;
    case ObjectHome::Template:
        templateRoots_.push_back(std::move(object));
        break;
    }
}

std::unique_ptr<GameObject> Engine::detach(GameObject* object) {
    auto& list = object->parent_                         ? object->parent_->children_
                 : object->home_ == ObjectHome::Scene    ? sceneRoots_
                 : object->home_ == ObjectHome::Survivor ? survivorRoots_
                                                         : templateRoots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            object->parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

GameObject* Engine::cloneTree(const GameObject& src, IdMap& map, ObjectHome home) {
    auto* copy = new GameObject(*this, src, home);
    copy->activeSelf_ = src.activeSelf_;
    copy->components_.reserve(src.components_.size());
    copy->children_.reserve(src.children_.size());
    map.emplace_back(key(src.id()), copy->id());
    map.emplace_back(key(src.transform_->id()), copy->transform_->id());
    copy->transform_->localPosition_ = src.transform_->localPosition_;
    copy->transform_->localRotation_ = src.transform_->localRotation_;
    copy->transform_->localScale_ = src.transform_->localScale_;
    for (const auto& c : src.components_) {
        if (c.get() == src.transform_) continue;
        Component* k = c->clone();
        k->owner_ = copy;
        map.emplace_back(key(c->id()), k->id());
        copy->components_.emplace_back(k);
    }
    for (const auto& ch : src.children_) {
        GameObject* kid = cloneTree(*ch, map, home);
        kid->parent_ = copy;
        copy->children_.emplace_back(kid);
    }
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    // The scratch map is free again once the references are remapped, before anything wakes (and
    // may instantiate in turn).
    IdMap& map = cloneMap_;
    map.clear();
    ObjectHome home = parent ? parent->home() : ObjectHome::Scene;
    std::unique_ptr<GameObject> copy(cloneTree(original, map, home));
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    RemapVisitor remap(map);
    auto remapAll = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components_)
            c->fields(remap);
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    remapAll(remapAll, *copy);

    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        adoptRoot(std::move(copy));
    }
    raw->updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : home != ObjectHome::Template, nullptr);
    if (raw->activeInHierarchy_ && batchDepth_ == 0) wakeTree(*raw);
    return raw;
}

GameObject* Engine::instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    // Place the copy before it wakes, so that awake and onEnable see their real pose.
    beginBatch();
    GameObject* copy = instantiate(original, parent);
    copy->transform_->setPosition(position);
    copy->transform_->setRotation(rotation);
    batchObjects_.push_back(copy);
    endBatch();
    return copy;
}

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    // Objects made in the batch, in the order they came; a batch inside a wake starts its own list.
    std::vector<GameObject*> made;
    made.swap(batchObjects_);
    for (GameObject* o : made)
        if (o) wakeTree(*o);
    made.clear();
    if (batchObjects_.empty()) batchObjects_.swap(made); // keep the capacity for the next batch
}

// Wakes an object and its active descendants, parents first. The order is kept on a shared stack
// (wakes may instantiate and wake in turn, above this call's entries), so a copy allocates nothing.
void Engine::wakeTree(GameObject& top) {
    size_t base = wakeOrder_.size();
    auto collect = [&](auto& self, GameObject& o) -> void {
        if (!o.activeInHierarchy_ || o.isTemplate()) return;
        wakeOrder_.emplace_back(&o);
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    collect(collect, top);
    size_t end = wakeOrder_.size();
    for (size_t i = base; i < end; ++i)
        if (GameObject* o = wakeOrder_[i].get(); o && o->activeInHierarchy_) wake(*o);
    wakeOrder_.resize(base);
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object->id(), time() + delay});
        return;
    }
    object->destroyPending_ = true;
    deferredDestroys_.push_back(object->id());
}

void Engine::destroy(Component* component, double delay) {
    if (!component) return;
    if (delay > 0)
        delayedDestroys_.push_back({component->id(), time() + delay});
    else
        deferredDestroys_.push_back(component->id());
}

void Engine::teardown(GameObject& object) {
    if (object.activeInHierarchy_ && !object.isTemplate()) sleep(object);
    for (auto& ch : object.children_)
        teardown(*ch);
    for (auto& c : object.components_) {
        stopAllRoutines(*c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
}

void Engine::destroyImmediate(GameObject* object) {
    if (!object) return;
    Ref<GameObject> ref(object);
    teardown(*object);
    if (!ref) return; // its own onDestroy already took it
    std::unique_ptr<GameObject> owned = detach(object);
    owned.reset();
}

void Engine::destroyImmediate(Component* component) {
    if (!component) return;
    GameObject& o = component->gameObject();
    if (component == o.transform_) {
        log::warning("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    disableComponent(*component);
    stopAllRoutines(*component);
    if (component->awoken_) {
        component->awoken_ = false;
        component->onDestroy();
    }
    auto& list = o.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == component) {
            list.erase(it);
            break;
        }
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->parent_ || object->home_ != ObjectHome::Scene) {
        if (object && object->parent_) log::warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    std::unique_ptr<GameObject> owned = detach(object);
    auto setHome = [](auto& self, GameObject& o) -> void {
        o.home_ = ObjectHome::Survivor;
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    setHome(setHome, *owned);
    survivorRoots_.push_back(std::move(owned));
}

// --- Waking and sleeping ---------------------------------------------------------------------

void Engine::wake(GameObject& object) {
    // By index: awake may add components to this object (they are woken as they come, and seen
    // again here harmlessly) or remove some.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component* c = object.components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            Ref<Component> alive(c);
            c->awake();
            if (!alive) continue;
        }
        if (i < object.components_.size() && object.components_[i].get() == c && c->enabled_ &&
            object.activeInHierarchy_)
            enableComponent(*c);
    }
}

void Engine::sleep(GameObject& object) {
    for (auto& c : object.components_) {
        disableComponent(*c);
        stopAllRoutines(*c);
    }
}

void Engine::enableComponent(Component& c) {
    if (c.enabledMark_) return;
    c.enabledMark_ = true;
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        pendingStarts_.push_back(c.id());
    }
    registerPhases(c);
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledMark_) return;
    c.enabledMark_ = false;
    c.startPending_ = false; // a component disabled before its start gets it when enabled again
    unregisterPhases(c);
    c.onDisable();
}

void Engine::registerPhases(Component& c) {
    uint32_t mask = c.phases();
    for (int p = 0; p < PhaseCount; ++p)
        if (mask & (1u << p)) {
            c.phaseSlot_[p] = int32_t(phaseLists_[p].size());
            phaseLists_[p].push_back(&c);
        }
}

void Engine::unregisterPhases(Component& c) {
    for (int p = 0; p < PhaseCount; ++p)
        if (c.phaseSlot_[p] >= 0) {
            phaseLists_[p][size_t(c.phaseSlot_[p])] = nullptr;
            c.phaseSlot_[p] = -1;
        }
}

void Engine::flushStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        auto* c = static_cast<Component*>(ObjectRegistry::instance().get(pendingStarts_[i]));
        if (!c || !c->startPending_ || c->started_) continue;
        c->startPending_ = false;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStarts_.clear();
}

void Engine::runPhase(int phase) {
    flushStarts();
    auto& list = phaseLists_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->startPending_) { // enabled during this pass: start first
            flushStarts();
            if (list[i] != c) continue;
        }
        switch (phase) {
        case 0:
            c->fixedUpdate();
            break;
        case 1:
            c->update();
            break;
        case 2:
            c->lateUpdate();
            break;
        case 3:
            c->onGUI();
            break;
        }
    }
    // Compact, keeping order.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
            c->phaseSlot_[phase] = int32_t(w);
            list[w++] = c;
        }
    list.resize(w);
}

// --- Routines and timers ---------------------------------------------------------------------

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.gameObject().activeInHierarchy_ || owner.gameObject().isTemplate()) {
        log::warning(std::string("Coroutine couldn't be started because the game object '") +
                     owner.gameObject().name() + "' is inactive");
        h.destroy();
        return 0;
    }
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, owner.id(), h, {}, 0, frameCount_, false});
    ++routineDepth_;
    h.resume();
    --routineDepth_;
    for (size_t i = routines_.size(); i-- > 0;)
        if (routines_[i].id == id) {
            RunningRoutine& r = routines_[i];
            if (h.done() || r.stopped) {
                if (routineDepth_ == 0 && !r.stopped) {
                    h.destroy();
                    routines_.erase(routines_.begin() + long(i));
                } else {
                    r.stopped = true;
                }
            } else {
                r.wait = h.promise().wait;
                r.waitStart = time();
                r.suspendFrame = frameCount_;
            }
            break;
        }
    return id;
}

void Engine::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
}

void Engine::stopAllRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == owner.id()) r.stopped = true;
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (const auto& r : routines_)
        if (!r.stopped && ObjectRegistry::instance().get(r.owner)) ++n;
    return n;
}

void Engine::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped) continue;
        if (!ObjectRegistry::instance().get(r.owner)) {
            r.stopped = true;
            continue;
        }
        if (r.suspendFrame >= frameCount_) continue;
        if (r.wait.kind == RoutineWait::Kind::Seconds && time() + kTimeEpsilon < r.waitStart + r.wait.seconds)
            continue;
        Routine::Handle h = r.handle;
        RoutineId id = r.id;
        ++routineDepth_;
        h.resume();
        --routineDepth_;
        RunningRoutine& after = routines_[i]; // the vector may have grown
        if (after.id != id) continue;
        if (h.done()) {
            after.stopped = true;
        } else {
            after.wait = h.promise().wait;
            after.waitStart = time();
            after.suspendFrame = frameCount_;
        }
    }
    if (routineDepth_ > 0) return;
    size_t w = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) {
            routines_[i].handle.destroy();
            continue;
        }
        if (w != i) routines_[w] = routines_[i];
        ++w;
    }
    routines_.resize(w);
}

void Engine::addTimer(Component& owner, std::string method, double delay, double rate) {
    const MethodTable* t = owner.methods();
    if (!t || !t->has(method)) {
        log::warning("Trying to Invoke method: " + std::string(owner.typeName()) + "." + method +
                     " couldn't be called.");
        return;
    }
    timers_.push_back({owner.id(), std::move(method), time() + std::max(0.0, delay), rate});
}

void Engine::cancelTimers(const Component& owner, std::string_view method) {
    for (auto& t : timers_)
        if (t.owner == owner.id() && (method.empty() || t.method == method)) t.cancelled = true;
}

bool Engine::hasTimer(const Component& owner, std::string_view method) const {
    for (const auto& t : timers_)
        if (!t.cancelled && t.owner == owner.id() && (method.empty() || t.method == method)) return true;
    return false;
}

void Engine::runTimers() {
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].cancelled) continue;
        auto* owner = static_cast<Component*>(ObjectRegistry::instance().get(timers_[i].owner));
        if (!owner) {
            timers_[i].cancelled = true;
            continue;
        }
        if (time() + kTimeEpsilon < timers_[i].due) continue;
        std::string method = timers_[i].method;
        if (timers_[i].rate < 0)
            timers_[i].cancelled = true;
        else
            timers_[i].due =
                std::max(timers_[i].due + timers_[i].rate, timers_[i].rate > 0 ? 0.0 : time() + 1e-6);
        // A timer whose object is inactive skips this turn: inactive objects get no calls.
        if (owner->gameObject().activeInHierarchy()) owner->call(method);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Engine::runDelayedDestroys() {
    for (auto& d : delayedDestroys_) {
        if (time() + kTimeEpsilon < d.due) continue;
        deferredDestroys_.push_back(d.target);
        d.due = -1;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
}

void Engine::runDeferredDestroys() {
    // Destroys may queue more destroys (onDestroy handlers); run until the queue is empty.
    for (size_t i = 0; i < deferredDestroys_.size(); ++i) {
        Object* o = ObjectRegistry::instance().get(deferredDestroys_[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            destroyImmediate(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            destroyImmediate(c);
    }
    deferredDestroys_.clear();
}

// --- Finding ---------------------------------------------------------------------------------

void Engine::forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    auto walk = [&](auto& self, GameObject& o) -> void {
        if (!includeInactive && !o.activeInHierarchy_) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i)
            self(self, *o.children_[i]);
    };
    for (size_t i = 0; i < sceneRoots_.size(); ++i)
        walk(walk, *sceneRoots_[i]);
    for (size_t i = 0; i < survivorRoots_.size(); ++i)
        walk(walk, *survivorRoots_[i]);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto walk = [&](auto& self, GameObject& o) -> bool {
        if (!o.activeInHierarchy_) return false;
        if (*o.tag_ == tag) {
            found = &o;
            return true;
        }
        for (auto& ch : o.children_)
            if (self(self, *ch)) return true;
        return false;
    };
    for (auto& r : sceneRoots_)
        if (walk(walk, *r)) return found;
    for (auto& r : survivorRoots_)
        if (walk(walk, *r)) return found;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (*o.tag_ == tag) out.push_back(&o);
        },
        false);
    return out;
}

bool Engine::matchesPath(const GameObject& object, std::string_view pathSuffix) {
    if (!pathSuffix.empty() && pathSuffix.front() == '/') pathSuffix.remove_prefix(1);
    if (pathSuffix.empty()) return false;
    const GameObject* cur = &object;
    while (true) {
        size_t slash = pathSuffix.rfind('/');
        std::string_view last = slash == std::string_view::npos ? pathSuffix : pathSuffix.substr(slash + 1);
        if (!cur || *cur->name_ != last) return false;
        if (slash == std::string_view::npos) return true;
        pathSuffix = pathSuffix.substr(0, slash);
        cur = cur->parent_;
    }
}

GameObject* Engine::find(std::string_view pathSuffix, bool includeInactive) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!found && matchesPath(o, pathSuffix)) found = &o;
        },
        includeInactive);
    return found;
}

// --- Scenes ----------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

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
    while (!sceneRoots_.empty())
        destroyImmediate(sceneRoots_.back().get());
    sceneName_ = name;
    beginBatch();
    it->second(*this);
    for (auto& r : sceneRoots_)
        batchObjects_.push_back(r.get());
    endBatch();
    auto listeners = sceneLoadedListeners_;
    for (auto& l : listeners)
        if (ObjectRegistry::instance().get(l.owner)) l.callback(name);
    std::erase_if(sceneLoadedListeners_,
                  [](const SceneLoadedListener& l) { return !ObjectRegistry::instance().get(l.owner); });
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

    frameDelta_ = dt;
    frameTime_ += dt;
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
