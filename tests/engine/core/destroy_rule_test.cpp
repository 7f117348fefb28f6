// The destroy rule (ref.h) as a table: what is destroyed (an object, the child of a destroyed object,
// a component on a live object) by when (in the first of six fixed steps of one frame, in a collision
// callback with steps still to come, in update). From that moment the victim takes no calls, no
// collisions, no finds and no handles; its memory lasts until the end of the frame.
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kStepsPerFrame = 6; // the most the window runs in one frame

// What the victim went through, kept outside it so that it can be read after its release.
struct Seen {
    int fixedSteps = 0, updates = 0, lateUpdates = 0, collisions = 0;
    std::vector<std::string> events;
    bool released = false;
};
Seen g_seen;

class Victim final : public Component {
    ENGINE_COMPONENT(Victim)
public:
    ~Victim() override { g_seen.released = true; }
    void fixedUpdate() override { ++g_seen.fixedSteps; }
    void update() override { ++g_seen.updates; }
    void lateUpdate() override { ++g_seen.lateUpdates; }
    void onCollisionEnter(const Collision&) override { ++g_seen.collisions; }
    void onDisable() override { g_seen.events.push_back("disable"); }
    void onDestroy() override { g_seen.events.push_back("destroy"); }
};

enum class What { Object, ChildOfObject, Component };
enum class When { FirstFixedStep, CollisionCallback, Update };

// Sits on the floor: destroys the target at the chosen moment and notes what the victim had seen.
class Killer final : public Component {
    ENGINE_COMPONENT(Killer)
public:
    When when = When::Update;
    Object* target = nullptr; // a GameObject or a Component, set by the test
    Seen atDestroy;
    bool done = false;

    void fixedUpdate() override {
        if (when == When::FirstFixedStep) kill();
    }
    void update() override {
        if (when == When::Update) kill();
    }
    void onCollisionEnter(const Collision&) override {
        if (when == When::CollisionCallback) kill();
    }

private:
    void kill() {
        if (done) return;
        done = true;
        atDestroy = g_seen;
        if (auto* o = dynamic_cast<GameObject*>(target))
            engine().destroy(o);
        else
            engine().destroy(static_cast<Component*>(target));
        atDestroy.events.push_back("returned");
        g_seen.events.push_back("returned");
    }
};

// Looks for the victim in every way the game can, after everything else in the frame has run.
class Watcher final : public Component {
    ENGINE_COMPONENT(Watcher)
public:
    Ref<Victim> victim;
    Ref<GameObject> victimObject;
    bool ran = false, refReads = false, objectRefReads = false, found = false, tagged = false,
         foundByType = false, onItsObject = false, released = true;
    void lateUpdate() override {
        ran = true;
        refReads = bool(victim);
        objectRefReads = bool(victimObject);
        found = engine().find("Body", true) || engine().find("Kid", true);
        tagged = !engine().findAllWithTag("victim").empty() || engine().findWithTag("victim");
        foundByType = engine().findObjectOfType<Victim>(true) != nullptr;
        onItsObject = body && body->getComponent<Victim>() != nullptr;
        released = g_seen.released;
    }
    GameObject* body = nullptr; // raw on purpose: it stays in memory for this whole frame
};

struct Case {
    What what;
    When when;
};

void PrintTo(const Case& c, std::ostream* os) {
    static const char* what[] = {"Object", "ChildOfObject", "Component"};
    static const char* when[] = {"FirstFixedStep", "CollisionCallback", "Update"};
    *os << what[int(c.what)] << "_" << when[int(c.when)];
}

class DestroyRule : public ::testing::TestWithParam<Case> {
protected:
    Engine engine;
    Killer* killer = nullptr;
    Watcher* watcher = nullptr;
    GameObject* body = nullptr;
    Victim* victim = nullptr;

    void SetUp() override {
        g_seen = {};
        engine.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(engine);

        GameObject* floor = engine.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {10, 1, 10};
        killer = floor->addComponent<Killer>();

        // A ball 0.15 m above the floor at 3 m/s down: it lands in the fourth fixed step.
        body = engine.createObject("Body");
        body->transform().setPosition({0, 0.65f, 0});
        body->addComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = body->addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->setVelocity({0, -3, 0});
        GameObject* kid = engine.createObject("Kid", body);
        kid->setTag("victim");

        const Case c = GetParam();
        victim = (c.what == What::ChildOfObject ? kid : body)->addComponent<Victim>();
        killer->when = c.when;
        killer->target = c.what == What::Component ? static_cast<Object*>(victim) : body;

        watcher = engine.createObject("Watcher")->addComponent<Watcher>();
        watcher->victim = victim;
        watcher->victimObject = &victim->gameObject();
        watcher->body = body;
        g_seen.events.clear();
    }
};

TEST_P(DestroyRule, OutOfPlayFromTheMomentOfDestroyAndReleasedAtTheEndOfTheFrame) {
    const Case c = GetParam();
    Ref<Victim> victimRef(victim);
    engine.frame(kStepsPerFrame * kDt);
    ASSERT_TRUE(killer->done) << "the fixture must reach the moment of destroy within the frame";
    ASSERT_TRUE(watcher->ran);
    if (c.when == When::CollisionCallback) {
        EXPECT_LT(killer->atDestroy.fixedSteps, kStepsPerFrame - 1) << "lands with steps still to come";
    }

    // Nothing reached the victim after the destroy, though steps, updates and a landing were to come.
    EXPECT_EQ(g_seen.fixedSteps, killer->atDestroy.fixedSteps);
    EXPECT_EQ(g_seen.updates, killer->atDestroy.updates);
    EXPECT_EQ(g_seen.lateUpdates, killer->atDestroy.lateUpdates);
    EXPECT_EQ(g_seen.collisions, killer->atDestroy.collisions);
    EXPECT_EQ(g_seen.events, (std::vector<std::string>{"disable", "returned", "destroy"}))
        << "onDisable at once, onDestroy at the release";

    // The rest of the frame saw none of it, while its memory was still there.
    EXPECT_FALSE(watcher->released);
    EXPECT_FALSE(watcher->refReads);
    EXPECT_FALSE(watcher->foundByType);
    EXPECT_FALSE(watcher->onItsObject);
    if (c.what == What::Component) {
        EXPECT_TRUE(watcher->objectRefReads) << "its object plays on";
    } else {
        EXPECT_FALSE(watcher->objectRefReads);
        EXPECT_FALSE(watcher->found);
        EXPECT_FALSE(watcher->tagged);
    }

    EXPECT_TRUE(g_seen.released);
    EXPECT_FALSE(victimRef);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyRule,
                         ::testing::Values(Case{What::Object, When::FirstFixedStep},
                                           Case{What::ChildOfObject, When::FirstFixedStep},
                                           Case{What::Component, When::FirstFixedStep},
                                           Case{What::Object, When::CollisionCallback},
                                           Case{What::ChildOfObject, When::CollisionCallback},
                                           Case{What::Component, When::CollisionCallback},
                                           Case{What::Object, When::Update},
                                           Case{What::ChildOfObject, When::Update},
                                           Case{What::Component, When::Update}),
                         [](const auto& p) { return ::testing::PrintToString(p.param); });

} // namespace

namespace {

// Destroys a given object when its own object goes inactive, as a placeholder that owns a loaded copy.
class DestroysOnDisable final : public Component {
    ENGINE_COMPONENT(DestroysOnDisable)
public:
    Ref<GameObject> owned;
    void onDisable() override {
        if (GameObject* o = owned.get()) engine().destroy(o);
    }
};

// The copy below the placeholder is already marked inactive by the deactivation when the
// placeholder's onDisable destroys it: its components still leave the frame, with their onDisable.
TEST(DestroyDuringADeactivation, AChildDestroyedByItsParentsOnDisableTakesNoMoreCalls) {
    Engine engine;
    GameObject* placeholder = engine.createObject("placeholder");
    GameObject* copy = engine.createObject("copy", placeholder);
    copy->addComponent<Victim>();
    placeholder->addComponent<DestroysOnDisable>()->owned = copy;
    engine.frame(kDt);
    g_seen = {};
    placeholder->setActive(false);
    EXPECT_EQ(g_seen.events, (std::vector<std::string>{"disable"}));
    engine.frame(kDt);
    engine.frame(kDt);
    EXPECT_EQ(g_seen.updates, 0);
    EXPECT_TRUE(g_seen.released);
}

} // namespace
