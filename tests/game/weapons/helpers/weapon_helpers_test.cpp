// The weapon helpers on real Bullet physics: the per-axis velocity clamp of the dummy's parts, the
// spreader that hands it to every body part, and existTime.
#include "support/weapon_range.h"

#include "game/weapons/helpers/exist_time.h"
#include "game/weapons/helpers/velocity_limit.h"
#include "game/weapons/helpers/velocity_limit_spreader.h"

#include <cmath>

namespace weapon_range {
namespace {

class Helpers : public Range {
protected:
    Rigidbody* floatingBody(const char* name, glm::vec3 at) {
        GameObject* o = engine.createObject(name);
        o->setTag("body");
        o->transform().setPosition(at);
        o->addComponent<SphereCollider>()->radius = 0.1f;
        auto* body = o->addComponent<Rigidbody>();
        body->useGravity = false;
        body->drag = 0;
        body->angularDrag = 0;
        return body;
    }
};

TEST_F(Helpers, TheLimitIsTenPerAxisAndReachingItCounts) {
    GameObject* o = engine.createObject("part");
    auto* limit = o->addComponent<game::VelocityLimit>();
    begin();
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0, 0}, Case{9.99f, 9.99f}, Case{10, 10}, Case{10.01f, 10}, Case{-10, -10},
                   Case{-12, -10}, Case{-9.5f, -9.5f}, Case{250, 10}})
        EXPECT_EQ(limit->CorrectVelocity(c.in), c.out) << c.in;
}

// Between frames the physics runs at whatever speed it has; the clamp acts once a frame, axis by axis.
TEST_F(Helpers, TheClampActsOnEachAxisOnceAFrame) {
    Rigidbody* body = floatingBody("part", {0, 5, 0});
    body->gameObject().addComponent<game::VelocityLimit>();
    begin();
    body->setVelocity({11, -12, 3});
    steps(1);
    glm::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, 10, 1e-4f);
    EXPECT_NEAR(v.y, -10, 1e-4f);
    EXPECT_NEAR(v.z, 3, 1e-4f);

    body->setVelocity({10, 10, 10}); // exactly at the limit on every axis: faster than 10 overall
    steps(5);
    EXPECT_NEAR(glm::length(body->velocity()), 10 * std::sqrt(3.0f), 1e-3f);

    // A frame with two physics steps: both run at 40 m/s, the clamp comes after them.
    glm::vec3 start = body->position();
    body->setVelocity({40, 0, 0});
    engine.frame(2 * dt);
    EXPECT_NEAR(body->position().x - start.x, 40 * 2 * dt, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 10, 1e-4f);
}

TEST_F(Helpers, TheSpreaderLimitsEveryBodyPartOfItsHierarchyOnce) {
    GameObject* dummy = engine.createObject("Dummy");
    dummy->setTag("body"); // the spreader's own object counts too
    GameObject* hips = engine.createObject("Hips", dummy);
    hips->setTag("body");
    GameObject* prop = engine.createObject("Prop", dummy); // not a body part, but its children are
    GameObject* hand = engine.createObject("Hand", prop);
    hand->setTag("body");
    GameObject* finger = engine.createObject("Finger", hand);
    finger->setTag("body");
    GameObject* hidden = engine.createObject("Hidden", hips);
    hidden->setTag("body");
    hidden->setActive(false);
    GameObject* elsewhere = engine.createObject("Elsewhere");
    elsewhere->setTag("body");
    auto* spreader = dummy->addComponent<game::VelocityLimitSpreader>();
    begin();

    auto limits = [](GameObject* o) { return o->getComponents<game::VelocityLimit>().size(); };
    for (GameObject* o : {dummy, hips, hand, finger, hidden})
        EXPECT_EQ(limits(o), 1u) << o->name();
    EXPECT_EQ(limits(prop), 0u);
    EXPECT_EQ(limits(elsewhere), 0u) << "outside the hierarchy";

    spreader->AddVelocityLimitToChilder(dummy->transform());
    EXPECT_EQ(limits(finger), 2u) << "a second spread stacks a second limit";
}

TEST_F(Helpers, ExistTimeRemovesItsObjectAfterItsTime) {
    struct Case {
        float eTime;
    };
    for (Case c : {Case{0.5f}, Case{2.0f}}) {
        GameObject* o = engine.createObject("effect");
        auto* e = o->addComponent<game::existTime>();
        if (c.eTime != 2.0f) e->eTime = c.eTime;
        EXPECT_EQ(o->getComponent<game::existTime>()->eTime, c.eTime);
        Ref<GameObject> ref(o);
        steps(1);
        seconds(c.eTime - 0.1);
        EXPECT_TRUE(ref) << c.eTime;
        seconds(0.15);
        EXPECT_FALSE(ref) << c.eTime;
    }
}

} // namespace
} // namespace weapon_range
