// The object model's rules: start order, destroy timing, copy remapping, handles after destroy,
// routine timing, timers by name, survivors across scene loads, background loads.
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The shared log of these tests: Probe appends one entry per lifecycle call and the tests compare
// the whole vector, so both the calls and their order are checked. Tests clear it between phases
// to compare only what the last step produced.
std::vector<std::string> g_events;

// Logs its lifecycle calls under its label. Outside a batch, addComponent on an active object
// wakes it at once, before the caller can set the label, so those first entries read "p.awake" and
// "p.enable".
class Probe final : public Component {
    ENGINE_COMPONENT(Probe)
public:
    std::string label = "p";
    Ref<GameObject> target;
    Ref<Transform> targetTransform;
    std::vector<Ref<GameObject>> others;
    int hits = 0;

    // What instantiate carries over to a copy. The label has to be listed for a copy to log
    // "gun.awake" instead of "p.awake", and the three reference fields for theirs to be remapped.
    void fields(FieldVisitor& v) override {
        v("label", label);
        v("target", target);
        v("targetTransform", targetTransform);
        v("others", others);
        v("hits", hits);
    }
    // The names that call, invoke, invokeRepeating and sendMessage look up. A name missing here
    // makes sendMessage return false and invoke write to the log.
    static void bindMethods(MethodTable& t) {
        t.bind("hit", &Probe::hit);
        t.bind("add", &Probe::add);
        t.bind("waiter", &Probe::waiter);
    }
    void hit() { ++hits; }
    // Takes the argument of sendMessage. A timer passes none, so n is then 0 and hits stays as it
    // was.
    void add(int n) { hits += n; }
    // Runs up to the co_await inside the call that starts it, so ".begin" is logged at once. The
    // end entry carries the frame number, which lets a test pin down the exact frame of the
    // wake-up.
    Routine waiter() {
        g_events.push_back(label + ".waiter.begin");
        co_await waitSeconds(0.5);
        g_events.push_back(label + ".waiter.end@" + std::to_string(engine().frameCount()));
    }

    void awake() override { g_events.push_back(label + ".awake"); }
    void onEnable() override { g_events.push_back(label + ".enable"); }
    void start() override { g_events.push_back(label + ".start"); }
    void update() override { g_events.push_back(label + ".update"); }
    void onDisable() override { g_events.push_back(label + ".disable"); }
    void onDestroy() override { g_events.push_back(label + ".destroy"); }
};

class Counter final : public Component {
    ENGINE_COMPONENT(Counter)
public:
    int fixedSteps = 0, updates = 0;
    void fixedUpdate() override { ++fixedSteps; }
    void update() override { ++updates; }
};

// Used both as the frame length and as the fixed step, so a frame runs one fixed step and n frames
// move game time on by n/60 s.
constexpr double kDt = 1.0 / 60.0;

// GoogleTest builds a new fixture for each test, so the engine starts at time 0 with no objects.
// The log is global and outlives it, which is why SetUp has to clear it.
struct Fixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        g_events.clear();
        engine.setFixedDeltaTime(kDt);
    }
    // The label is set after addComponent has already woken the probe, so tests that compare the
    // log clear it after calling this. Inside a batch the wake comes later and sees the label.
    Probe* probe(const char* name, const char* label, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        Probe* p = o->addComponent<Probe>();
        p->label = label;
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
};

using ObjectModel = Fixture;

// The labels show up in the awake entries although they are set after addComponent, because waking
// is held back while the scene is being built. Outside a frame loadScene builds at once, so the
// entries can be checked without running one.
TEST_F(ObjectModel, StartRunsOnceAfterEveryAwakeOfTheBatchAndBeforeTheFirstUpdate) {
    engine.registerScene("s", [](Engine& e) {
        for (const char* l : {"a", "b"}) {
            GameObject* o = e.createObject(l);
            auto* p = o->addComponent<Probe>();
            p->label = l;
        }
    });
    engine.loadScene("s");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    g_events.clear();
    // The first frame gives both starts and then both updates, the second only the two updates, so
    // a repeated start would show up as an extra entry.
    frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.update",
                                                  "b.update"}));
}

TEST_F(ObjectModel, InactiveObjectsGetNoCallsAndWakeWhenActivated) {
    Probe* parentProbe = probe("parent", "parent");
    Probe* child = probe("child", "child", &parentProbe->gameObject());
    g_events.clear();
    // The call goes down the hierarchy, parent first. The child loses activeInHierarchy but keeps
    // its own activeSelf flag, so it would come back with its parent.
    parentProbe->gameObject().setActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"parent.disable", "child.disable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    g_events.clear();
    frames(1);
    EXPECT_TRUE(g_events.empty());

    // Created inactive: no awake until the first activation, then start before its first update.
    GameObject* late = engine.createObject("late");
    // Has to come before addComponent, which would otherwise wake the probe at once under its
    // default label.
    late->setActive(false);
    late->addComponent<Probe>()->label = "late";
    frames(1);
    EXPECT_TRUE(g_events.empty());
    late->setActive(true);
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.awake", "late.enable", "late.start", "late.update"}));
}

// Three handles, to the object, its component and its transform, must all read empty right after
// the destroy, while the memory behind the raw pointer p lasts until the frame ends.
TEST_F(ObjectModel, DestroyTakesOutOfPlayAtOnceAndReleasesAtTheEndOfTheFrame) {
    Probe* p = probe("victim", "v");
    Ref<GameObject> ref(&p->gameObject());
    Ref<Probe> compRef(p);
    Ref<Transform> tRef(&p->transform());
    // Uses up the probe's start, so that the only call left to miss in the next frame is update.
    // The live count is taken after it as the baseline.
    frames(1);
    const size_t inMemory = ObjectRegistry::instance().liveCount();
    g_events.clear();
    engine.destroy(&p->gameObject());
    EXPECT_EQ(g_events, (std::vector<std::string>{"v.disable"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ObjectRegistry::instance().liveCount(), inMemory) << "released only at the end of the frame";
    // Reading through p is valid only here, between the destroy and the end of the frame. After
    // the next frames(1) the probe is released and p dangles.
    EXPECT_EQ(p->label, "v");
    g_events.clear();
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"v.destroy"})) << "no update after the destroy";
    EXPECT_EQ(ObjectRegistry::instance().liveCount(), inMemory - 3); // object, transform, probe

    // A new object that reuses the slot is not mistaken for the old one.
    GameObject* fresh = engine.createObject("fresh");
    EXPECT_FALSE(ref);
    EXPECT_NE(Ref<GameObject>(fresh).id(), ref.id());
}

// The delay counts game time, which moves only with engine.frame: 29 frames give 0.4833 s and the
// 30th reaches 0.5 s. destroyImmediate empties its handle without a frame.
TEST_F(ObjectModel, DelayedDestroyWaitsGameTimeAndImmediateDestroyIsAtOnce) {
    GameObject* slow = engine.createObject("slow");
    GameObject* now = engine.createObject("now");
    Ref<GameObject> slowRef(slow), nowRef(now);
    engine.destroy(slow, 0.5);
    engine.destroyImmediate(now);
    EXPECT_FALSE(nowRef);
    frames(29); // t = 29/60 < 0.5
    EXPECT_TRUE(slowRef);
    frames(1); // t = 0.5
    EXPECT_FALSE(slowRef);
}

// Destroys that fall due in one frame go in the order they were asked for, whatever their delays;
// one still waiting stays, and one asked again once it is due goes in its own turn.
TEST_F(ObjectModel, DelayedDestroysDueTogetherGoInTheOrderAsked) {
    Probe* a = probe("a", "a");
    Probe* b = probe("b", "b");
    Probe* c = probe("c", "c");
    Probe* later = probe("later", "later");
    Probe* again = probe("again", "again");
    // Runs the starts and moves time to 1/60 s. The delays below count from the moment of asking,
    // so the sums start at zero here.
    frames(1);
    g_events.clear();
    // Frame 16 of the wait ends at 0.2667 s: the first three fall due in it, the latest asked first.
    engine.destroy(&a->gameObject(), 0.26);
    // Due in frame 24 of the wait: 23 frames make 0.3833 s and 24 make 0.4 s.
    engine.destroy(&later->gameObject(), 0.39);
    engine.destroy(&b->gameObject(), 0.255);
    engine.destroy(&again->gameObject(), 0.30);
    engine.destroy(&c->gameObject(), 0.258);
    // Keeps only the disable entries, since probes still alive log an update each frame. A disable
    // is logged the moment an object leaves play, so their order is the order of the destroys.
    auto disables = [] {
        std::vector<std::string> out;
        for (const std::string& e : g_events)
            if (e.ends_with(".disable")) out.push_back(e);
        return out;
    };
    frames(15);
    EXPECT_TRUE(disables().empty()) << "nothing is due before 0.25 s";
    // Moves the destroy forward from 0.30 s to 0.25 + 0.01 = 0.26 s, inside the frame that ends at
    // 0.2667 s.
    engine.destroy(&again->gameObject(), 0.01); // asked last: after the three in its frame
    frames(1);
    EXPECT_EQ(disables(), (std::vector<std::string>{"a.disable", "b.disable", "c.disable", "again.disable"}));
    frames(7);
    // By now 23 frames have passed, so the first request for "again", due at 0.30 s, has come up
    // too. A count still at 4 shows that it did not disable the object a second time.
    EXPECT_EQ(disables().size(), 4u) << "the 0.39 s destroy waits";
    frames(1);
    EXPECT_EQ(disables().back(), "later.disable");
}

// The template's references cover the cases: a child inside it, the template root itself and an
// object outside. Inside ones must lead to the matching object in the copy, the outside one must
// stay as it is.
TEST_F(ObjectModel, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = engine.createObject("outside");
    GameObject* tpl = engine.createTemplateRoot("gun");
    GameObject* muzzle = engine.createObject("firePoint", tpl);
    muzzle->transform().setLocalPosition({0, 0, 1});
    auto* p = tpl->addComponent<Probe>();
    p->label = "gun";
    p->target = outside;
    p->targetTransform = &muzzle->transform();
    p->others = {muzzle, outside, tpl};
    EXPECT_TRUE(g_events.empty()) << "templates never wake";

    GameObject* copy = engine.instantiate(*tpl, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* cp = copy->getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->target.get(), outside);
    EXPECT_EQ(cp->targetTransform.get(), &copy->findChild("firePoint")->transform());
    EXPECT_NE(cp->targetTransform.get(), &muzzle->transform());
    // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
    // vector.
    ASSERT_EQ(cp->others.size(), 3u);
    EXPECT_EQ(cp->others[0].get(), copy->findChild("firePoint"));
    EXPECT_EQ(cp->others[1].get(), outside);
    EXPECT_EQ(cp->others[2].get(), copy);
    // The copy's root is placed at x = 5 and the fire point keeps its local offset of z = 1, so
    // its world position is (5, 0, 1).
    EXPECT_FLOAT_EQ(copy->findChild("firePoint")->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy->findChild("firePoint")->transform().position().z, 1.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"gun.awake", "gun.enable"}));

    // Writing a template field changes every later copy, not the earlier ones.
    p->hits = 7;
    GameObject* second = engine.instantiate(*tpl);
    EXPECT_EQ(second->getComponent<Probe>()->hits, 7);
    EXPECT_EQ(cp->hits, 0);
}

// Two runs of the same routine on one probe keep separate waits and both end in frame 31. The wait
// counts from the call at t = 1/60, so frame 30 is still one frame short.
TEST_F(ObjectModel, RoutinesWaitGameTimeRunSideBySideAndStopWithTheirObject) {
    Probe* p = probe("r", "r");
    frames(1); // t = 1/60, frame 1
    g_events.clear();
    p->call("waiter");
    p->call("waiter");
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.waiter.begin", "r.waiter.begin"}));
    g_events.clear();
    frames(29); // frame 30, t = 30/60: 29/60 s since the start
    for (const auto& e : g_events)
        EXPECT_EQ(e.find("waiter.end"), std::string::npos) << e;
    g_events.clear();
    frames(1); // frame 31: 0.5 s have passed
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r.waiter.end@31"), 2);

    // Deactivating the object ends its routines for good.
    p->call("waiter");
    p->gameObject().setActive(false);
    p->gameObject().setActive(true);
    g_events.clear();
    // One second, twice the wait, so a routine that had survived the deactivation would have
    // logged its end by now.
    frames(60);
    for (const auto& e : g_events)
        EXPECT_EQ(e.find("waiter.end"), std::string::npos) << e;
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// Each wait costs exactly one frame, even one of zero seconds. The routine starts after frame 1
// and resumes in frames 2 and 3; a zero wait that went straight on would log frame 1 twice.
TEST_F(ObjectModel, AZeroWaitAndANextFrameWaitLastUntilTheNextFrame) {
    struct Local final : Component {
        ENGINE_COMPONENT(Local)
    public:
        std::vector<uint64_t> seen;
        Routine run() {
            seen.push_back(engine().frameCount());
            co_await waitSeconds(0);
            seen.push_back(engine().frameCount());
            co_await nextFrame();
            seen.push_back(engine().frameCount());
        }
    };
    auto* c = engine.createObject("z")->addComponent<Local>();
    frames(1);
    c->startRoutine(c->run());
    frames(3);
    EXPECT_EQ(c->seen, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(ObjectModel, TimersInvokeByNameOnceOrRepeatedlyAndCanBeCancelled) {
    Probe* p = probe("t", "t");
    p->invoke("hit", 0.1);
    // The first turn falls due at once and adds 0, so the single hit counted below comes from the
    // "hit" timer alone.
    p->invokeRepeating("add", 0.0, 0.25); // add(int) gets no argument: 0
    EXPECT_TRUE(p->isInvoking("hit"));
    frames(6); // t = 0.1
    EXPECT_EQ(p->hits, 1);
    EXPECT_FALSE(p->isInvoking("hit"));
    EXPECT_TRUE(p->isInvoking("add"));
    p->cancelInvoke("add");
    // Without a name it asks about any timer of the component: "hit" has fired and "add" is
    // cancelled, so none is left.
    EXPECT_FALSE(p->isInvoking());

    log::Capture capture;
    p->invoke("noSuchMethod", 0);
    EXPECT_TRUE(capture.contains("noSuchMethod"));
}

// The repeating turns at 0.05, 0.10, 0.15 and 0.20 s and the one-shot at 0.1 s are dropped, not
// saved up. The repeating timer keeps its rhythm, so the first hit comes at 0.25 s, not at the
// reactivation.
TEST_F(ObjectModel, ATimedCallThatFallsDueWhileItsObjectIsInactiveIsLost) {
    Probe* p = probe("t", "t");
    p->invoke("hit", 0.1);
    p->invokeRepeating("hit", 0.05, 0.05);
    p->gameObject().setActive(false);
    frames(12); // t = 0.2: the one-shot and four turns of the repeating call fell due meanwhile
    EXPECT_EQ(p->hits, 0);
    p->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(p->hits, 0) << "a call dropped while inactive does not come back";
    EXPECT_TRUE(p->isInvoking("hit")) << "the repeating call plays on";
    frames(3); // the next turn at t = 0.25
    EXPECT_EQ(p->hits, 1);
}

// Objects and components that join a destroyed object before the frame ends share its fate: their
// handles read empty at once and they are released with it. The raw pointers stay usable until the
// frames(1) below.
TEST_F(ObjectModel, WhatJoinsADestroyedObjectIsOutOfPlayWithIt) {
    Probe* p = probe("gone", "gone");
    GameObject& gone = p->gameObject();
    engine.destroy(&gone);
    gone.setActive(false);
    gone.setActive(true);
    EXPECT_FALSE(gone.activeInHierarchy()) << "it cannot be brought back";
    Ref<Probe> added(gone.addComponent<Probe>());
    Ref<GameObject> made(engine.createObject("made", &gone));
    GameObject* moved = engine.createObject("moved");
    moved->setParent(&gone);
    Ref<GameObject> movedRef(moved);
    EXPECT_FALSE(added);
    EXPECT_FALSE(made);
    EXPECT_FALSE(movedRef);
    EXPECT_EQ(engine.find("moved", true), nullptr);
    // Taken back out from under it, it stays out of play and is released all the same.
    moved->setParent(nullptr);
    EXPECT_FALSE(moved->activeInHierarchy());
    EXPECT_FALSE(movedRef);
    const size_t inMemory = ObjectRegistry::instance().liveCount();
    // Drops the "gone.disable" entry logged by the destroy. Of the two probes only the original
    // may log onDestroy, since the added one was never awake.
    g_events.clear();
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"gone.destroy"})) << "the added probe never woke";
    EXPECT_EQ(ObjectRegistry::instance().liveCount(), inMemory - 8); // each with its transform, two probes
}

// Both probes sit on one object and each binds "hit", so one message raises both counters. The
// result says whether a receiver was found, and the argument gets through: 1 + 5 = 6.
TEST_F(ObjectModel, MessagesReachEveryBinderAndNeedNoReceiver) {
    Probe* p = probe("m", "m");
    p->gameObject().addComponent<Probe>();
    EXPECT_TRUE(p->gameObject().sendMessage("hit"));
    EXPECT_EQ(p->hits, 1);
    EXPECT_EQ(p->gameObject().getComponents<Probe>()[1]->hits, 1);
    EXPECT_FALSE(p->gameObject().sendMessage("mouseUp")); // nobody binds it: silently ignored
    EXPECT_TRUE(p->gameObject().sendMessage("add", 5));
    EXPECT_EQ(p->hits, 6);
}

TEST_F(ObjectModel, SurvivorsOutliveSceneLoadsAndHearTheLoadedNotification) {
    std::vector<std::string> loaded;
    engine.registerScene("one", [](Engine& e) { e.createObject("onlyInOne")->setTag("x"); });
    engine.registerScene("two", [](Engine& e) { e.createObject("onlyInTwo"); });
    engine.loadScene("one");
    Probe* keeper = probe("keeper", "k");
    engine.dontDestroyOnLoad(&keeper->gameObject());
    // Registered after "one" has loaded, so "two" is the only name it should hear.
    engine.onSceneLoaded(*keeper, [&](const std::string& n) { loaded.push_back(n); });
    Ref<GameObject> inOne(engine.find("onlyInOne"));
    // Makes sure the handle works first, otherwise its being empty after the second load would
    // prove nothing.
    ASSERT_TRUE(inOne);
    EXPECT_EQ(engine.findWithTag("x"), inOne.get());

    engine.loadScene("two");
    EXPECT_FALSE(inOne);
    EXPECT_TRUE(Ref<Probe>(keeper));
    EXPECT_NE(engine.find("onlyInTwo"), nullptr);
    EXPECT_EQ(engine.find("keeper"), &keeper->gameObject());
    EXPECT_EQ(loaded, (std::vector<std::string>{"two"}));
    EXPECT_EQ(engine.sceneName(), "two");

    log::Capture capture;
    // A load of an unregistered name is logged and leaves the current scene in place.
    engine.loadScene("nowhere");
    EXPECT_TRUE(capture.contains("nowhere"));
    EXPECT_EQ(engine.sceneName(), "two");
}

// The old scene plays on through the first frame after the request. The swap comes in the second,
// and isDone turns true together with it.
TEST_F(ObjectModel, ABackgroundLoadCompletesOnALaterFrame) {
    engine.registerScene("a", [](Engine& e) { e.createObject("inA"); });
    engine.registerScene("b", [](Engine& e) { e.createObject("inB"); });
    engine.loadScene("a");
    auto op = engine.loadSceneAsync("b");
    EXPECT_FALSE(op->isDone());
    frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine.find("inA"), nullptr);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.find("inA"), nullptr);
    EXPECT_NE(engine.find("inB"), nullptr);
}

// Here the request comes from an update, unlike the direct calls in other tests, which load at
// once. Swapping inside the call would tear down the Loader while its own update was still
// running.
TEST_F(ObjectModel, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Loader final : Component {
        ENGINE_COMPONENT(Loader)
    public:
        void update() override { engine().loadScene("next"); }
    };
    engine.registerScene("first", [](Engine& e) { e.createObject("loader")->addComponent<Loader>(); });
    engine.registerScene("next", [](Engine& e) { e.createObject("arrived"); });
    engine.loadScene("first");
    frames(1);
    EXPECT_EQ(engine.sceneName(), "next");
    EXPECT_NE(engine.find("arrived"), nullptr);
}

// Waking follows the order in which the components were added, not the age of their objects:
// "existing" is older, but its probe came second. The hold also covers components added to objects
// from before the batch.
TEST_F(ObjectModel, ObjectsMadeInsideABatchWakeWhenItEnds) {
    GameObject* existing = engine.createObject("existing");
    engine.beginBatch();
    probe("made", "made");
    existing->addComponent<Probe>()->label = "added";
    EXPECT_TRUE(g_events.empty());
    engine.endBatch();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"made.awake", "made.enable", "added.awake", "added.enable"}));
}

TEST_F(ObjectModel, FixedStepsFollowTheSettableStep) {
    auto* c = engine.createObject("c")->addComponent<Counter>();
    frames(60);
    EXPECT_EQ(c->fixedSteps, 60);
    EXPECT_EQ(c->updates, 60);
    engine.setFixedDeltaTime(0.02);
    // Frame length and step match again, so these 50 frames give 50 steps: 60 + 50 = 110. Game
    // time is 60/60 + 50 × 0.02 = 2 s, with a small tolerance for rounding in the sum.
    for (int i = 0; i < 50; ++i)
        engine.frame(0.02);
    EXPECT_EQ(c->fixedSteps, 110);
    EXPECT_NEAR(engine.time(), 2.0, 1e-9);
}

// A path may start at any level, so "B/C" matches below A, but each named parent has to match, so
// "X/C" finds nothing although two objects are called C.
TEST_F(ObjectModel, FindingByTagNamePathAndType) {
    GameObject* a = engine.createObject("A");
    GameObject* b = engine.createObject("B", a);
    GameObject* c = engine.createObject("C", b);
    GameObject* c2 = engine.createObject("C");
    c->setTag("body");
    c2->setTag("body");
    EXPECT_EQ(engine.find("C"), c);
    EXPECT_EQ(engine.find("B/C"), c);
    EXPECT_EQ(engine.find("A/B/C"), c);
    EXPECT_EQ(engine.find("X/C"), nullptr);
    EXPECT_EQ(a->findChild("B/C"), c);
    EXPECT_EQ(c->path(), "A/B/C");
    EXPECT_EQ(engine.findAllWithTag("body").size(), 2u);
    // Hides c through its parent, without touching c itself. The tag search then falls to c2, and
    // the path finds c only when inactive objects are asked for.
    b->setActive(false);
    EXPECT_EQ(engine.findWithTag("body"), c2);
    EXPECT_EQ(engine.find("B/C"), nullptr);
    EXPECT_EQ(engine.find("B/C", true), c);
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldPose) {
    GameObject* a = engine.createObject("A");
    a->transform().setPosition({1, 2, 3});
    a->transform().setEulerAngles({0, 90, 0});
    GameObject* b = engine.createObject("B");
    b->transform().setPosition({0, 0, 5});
    // The local pose is worked out anew so that the world pose holds: b stays at z = 5 with a yaw
    // of 0, although its new parent sits at (1, 2, 3) turned by 90 degrees. Detaching with true
    // keeps it as well.
    b->setParent(a);
    glm::vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    EXPECT_NEAR(b->transform().eulerAngles().y, 0, 1e-3);
    b->setParent(nullptr, true);
    EXPECT_NEAR(b->transform().position().z, 5, 1e-5);
}

// Pins the conventions: forward is +x at a yaw of 90 degrees and -z at 180. The angles 30, 45, 60
// come back only if reading takes the axes apart in the order in which setting combined them.
TEST(TransformMaths, EulerAnglesLookAtAndForward) {
    Engine engine;
    GameObject* o = engine.createObject("o");
    o->transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(o->transform().forward().x, 1, 1e-5);
    o->transform().lookAt({0, 0, -10});
    EXPECT_NEAR(o->transform().forward().z, -1, 1e-5);
    EXPECT_NEAR(o->transform().eulerAngles().y, 180, 1e-3);
    o->transform().setEulerAngles({30, 45, 60});
    glm::vec3 e = o->transform().eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
}

TEST(RandomGenerator, RangesAndSeeds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // Integer ranges leave out the upper bound, so the values are 0, 1 and 2, while the float
        // range below may reach its upper end.
        int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        // The |= evaluates its right side each time, so c draws a number in every round. A
        // short-circuiting || would stop drawing once differs is true.
        differs |= x != c.range(0, 3);
        float f = a.range(-2.0f, 2.0f);
        // The result is not needed, but b has to draw as often as a, or the two generators would
        // fall out of step and the comparison in the next round would fail.
        b.range(-2.0f, 2.0f);
        c.range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(differs);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

} // namespace
