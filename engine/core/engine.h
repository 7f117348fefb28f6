// The engine: owns the objects of the current scene, the survivors of scene loads and the templates;
// runs the frame (fixed steps, input, update, routines and timers, lateUpdate, deferred destroys,
// render, GUI); keeps the clock, the shared random generator, the scenes and the services.
//
// Frame order: fixed steps that are due (each: fixedUpdate, physics step with its callbacks) → input
// and UI events → update → timed routines and timers → lateUpdate → deferred destroys → pending scene
// load → render → GUI pass.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/service.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PrefsStore;

class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f * float(framesWaited_) / float(framesWaited_ + 1); }

private:
    friend class Engine;
    std::string name_;
    bool done_ = false;
    int framesWaited_ = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Objects -----------------------------------------------------------------------------
    // A new object in the current scene (or below `parent`, in the parent's home).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A new template root, held by the resource store (never started).
    GameObject* createTemplateRoot(std::string name);
    // Deep copy: every component copied field by field, references inside the copied hierarchy
    // remapped to the copy, references to outside objects kept. Sets the copy's world pose.
    GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr); // keeps local pose

    // Out of play at once, released at the end of the frame (the rule is in ref.h); with a delay,
    // the same once that much game time has passed.
    void destroy(GameObject* object, double delaySeconds = 0);
    void destroy(Component* component, double delaySeconds = 0);
    void destroyImmediate(GameObject* object);
    void destroyImmediate(Component* component);
    void dontDestroyOnLoad(GameObject* object); // root objects only

    // --- Finding (scene objects and survivors, hierarchy order) ---------------------------
    GameObject* findWithTag(std::string_view tag) const; // first active object with that tag
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The same into `out` (cleared first), which keeps its capacity: no heap request once it has grown.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // A name or "/"-separated path suffix ("weapon3/btnAtkObj").
    GameObject* find(std::string_view pathSuffix, bool includeInactive = false) const;
    // Whether the object's own name and its ancestors' names end with the suffix's names.
    static bool matchesPath(const GameObject& object, std::string_view pathSuffix);
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // Visits every scene object and survivor, parents before children, in order.
    void forEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    const ObjectList& sceneRoots() const { return sceneRoots_; }
    const ObjectList& survivorRoots() const { return survivorRoots_; }

    Resources& resources() { return resources_; }

    // --- Scenes --------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Engine&)>;
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // At the end of the current frame, or at once when called between frames. An unknown name logs
    // an error and changes nothing.
    void loadScene(std::string_view name);
    // Completes at the start of a later frame.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    // Called after every load with the scene's name, for as long as `owner` lives.
    void onSceneLoaded(Component& owner, std::function<void(const std::string&)> callback);

    // --- Time ----------------------------------------------------------------------------------
    // Game time; inside fixedUpdate and physics callbacks it is the fixed-step clock.
    double time() const { return inFixedStep_ ? fixedTime_ : frameTime_; }
    double deltaTime() const { return inFixedStep_ ? fixedDelta_ : frameDelta_; }
    double frameTime() const { return frameTime_; }
    double fixedTime() const { return fixedTime_; }
    double fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(double seconds);
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    void setMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }
    // Game time runs at this rate of the frames' own time; 0 stops it (fixed steps, physics, routines
    // and timers wait) while frames, input and UI go on. Negative rates count as 0.
    void setTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 0; }
    double timeScale() const { return timeScale_; }
    // The frames' own time, whatever the time scale (a card that stops the game still counts down).
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }

    // Runs one frame that advances game time by `dt` seconds.
    void frame(double dt);
    // Tells every component of every active object that the game quits. Call once, before the end.
    void quit();
    bool hasQuit() const { return quit_; }

    Random& random() { return random_; }

    // The screen (window or headless frame) in pixels; UI layout and cameras read it.
    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

    // --- The preference store -------------------------------------------------------------------
    // Without a store of its own the engine opens one in a temporary file, removed when it ends
    // (headless runs and tests).
    void setPrefs(std::unique_ptr<PrefsStore> store);
    PrefsStore& prefs();

    // --- Services ------------------------------------------------------------------------------
    void addService(std::unique_ptr<Service> service);
    template <class T> T* service() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- Routines and timers (used through Component) -----------------------------------------
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines(const Component& owner);
    void addTimer(Component& owner, std::string method, double delay, double rate);
    void cancelTimers(const Component& owner, std::string_view method);
    bool hasTimer(const Component& owner, std::string_view method) const;
    size_t runningRoutineCount() const;

    // Whether objects created now wait for the end of a batch before they wake (scene builds).
    void beginBatch() { ++batchDepth_; }
    void endBatch();

private:
    friend class GameObject;
    friend class Component;

    // Clocks are sums of steps: a due time within this of now counts as reached.
    static constexpr double kTimeEpsilon = 1e-9;

    // Source id → copy id for every object and component of a copied hierarchy; sorted before use.
    using IdMap = std::vector<std::pair<uint64_t, ObjectId>>;
    GameObject* cloneTree(const GameObject& src, IdMap& map, ObjectHome home);
    IdMap cloneMap_; // reused by instantiate, so that a copy allocates nothing for its bookkeeping
    std::vector<Ref<GameObject>> wakeOrder_;
    std::vector<std::pair<Ref<GameObject>, bool>> activationChanges_; // see GameObject::applyActivation
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> detach(GameObject* object);
    void wake(GameObject& object); // awake + onEnable of an object that is active
    void wakeTree(GameObject& top);
    void sleep(GameObject& object); // onDisable of an object that became inactive
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void registerPhases(Component& c);
    void unregisterPhases(Component& c);
    void runPhase(int phase);
    void flushStarts();
    void runRoutines();
    void runTimers();
    void runDelayedDestroys();
    void runDeferredDestroys();
    void takeOutOfPlay(GameObject& top); // the subtree sleeps and its handles read as none
    void takeOutOfPlay(Component& component);
    void teardown(GameObject& object); // onDisable / onDestroy of a subtree about to be deleted
    void performLoad(const std::string& name);

    ObjectList sceneRoots_;
    ObjectList survivorRoots_;
    ObjectList templateRoots_;
    Resources resources_;

    std::vector<Component*> phaseLists_[PhaseCount];
    std::vector<ObjectId> pendingStarts_;

    struct RunningRoutine {
        RoutineId id;
        ObjectId owner;
        Routine::Handle handle;
        RoutineWait wait;
        double waitStart = 0;
        uint64_t suspendFrame = 0;
        bool stopped = false;
    };
    std::vector<RunningRoutine> routines_;
    RoutineId nextRoutineId_ = 1;
    int routineDepth_ = 0;

    struct Timer {
        ObjectId owner;
        std::string method;
        double due;
        double rate; // negative: once
        bool cancelled = false;
    };
    std::vector<Timer> timers_;

    struct DelayedDestroy {
        ObjectId target;
        double due;
        uint64_t order; // when it was asked for: destroys due together run in this order
    };
    // A heap, the soonest due on top: a frame looks at the destroys that fall due, not at every one
    // that waits.
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<DelayedDestroy> dueDestroys_; // scratch of runDelayedDestroys, kept for its capacity
    uint64_t delayedDestroysAsked_ = 0;
    void scheduleDestroy(ObjectId target, double delay);
    std::vector<ObjectId> deferredDestroys_;   // out of play, released at the end of the frame
    std::vector<Ref<GameObject>> leavingPlay_; // see takeOutOfPlay

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string sceneName_;
    std::string pendingLoad_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    struct SceneLoadedListener {
        ObjectId owner;
        std::function<void(const std::string&)> callback;
    };
    std::vector<SceneLoadedListener> sceneLoadedListeners_;

    double frameTime_ = 0, frameDelta_ = 0, fixedTime_ = 0, fixedDelta_ = 0.02;
    double timeScale_ = 1, unscaledTime_ = 0, unscaledDelta_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool quit_ = false;
    int maxFixedSteps_ = 8;
    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;

    Random random_;
    glm::ivec2 screenSize_{1280, 720};
    std::vector<std::unique_ptr<Service>> services_;
    std::unique_ptr<PrefsStore> prefs_;
    std::string temporaryPrefsDir_;
};

template <class T> T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.getComponents<T>())
                out.push_back(t);
        },
        includeInactive);
    return out;
}

} // namespace engine
