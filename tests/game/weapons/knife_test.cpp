// The thrown knife on real Bullet physics, taken from the pool as the pointer control takes it: held, it
// turns toward its aim point; thrown, it spins; on the body it pays once and sticks, riding along with
// the part; whatever it touches first, it goes back to the pool two seconds after that first contact.
// Also existTime, which hands a knife back to the pool instead of destroying it.
#include "support/weapon_range.h"

#include "engine/animation/animator.h"
#include "game/weapons/helpers/exist_time.h"
#include "game/weapons/knife.h"

namespace weapon_range {
namespace {

class Knife : public Range {
protected:
    GameObject* sparks = nullptr;
    GameObject* knifeRoot = nullptr;

    void SetUp() override {
        Range::SetUp();
        sparks = markTemplate("sparks");
        knifeRoot = knifeTemplate(240, 40);
    }

    // Built as the shipped knife is: a kinematic body, the collider off until the throw, and the spin
    // on a child. The knife halves its own scale when it starts.
    GameObject* knifeTemplate(float forceCount, int scoreAtk) {
        GameObject* t = engine.createTemplateRoot("knife");
        auto* body = t->addComponent<Rigidbody>();
        body->mass = 0.3f;
        body->drag = 0.05f;
        body->isKinematic = true;
        body->continuous = true;
        auto* box = t->addComponent<BoxCollider>();
        box->center = {0, 0.3f, 0.1f};
        box->size = {0.08f, 0.24f, 0.84f};
        box->setEnabled(false);
        GameObject* spinner = engine.createObject("Spinner", t);
        auto* spin = spinner->addComponent<Animator>();
        spin->defaultState = "spin";
        AnimatorState flying;
        flying.name = "spin";
        flying.clip = ProceduralClip::make("spin", 1.0f, true).spin({1, 0, 0}, 1080);
        spin->addState(std::move(flying));
        spin->setEnabled(false);
        auto* k = t->addComponent<game::knife>();
        k->forceCount = forceCount;
        k->scoreAtk = scoreAtk;
        k->fxHit = sparks;
        return t;
    }

    // A pooled copy put down at `at` and started, as the pointer control does on a press.
    game::knife* hold(glm::vec3 at) {
        if (pool->GetProjectileToPool() != knifeRoot) pool->StartPoolStandart(knifeRoot);
        GameObject* copy = pool->GetPooledProjectile(knifeRoot, false);
        EXPECT_NE(copy, nullptr);
        if (!copy) return nullptr;
        copy->transform().setPositionAndRotation(at, glm::quat(1, 0, 0, 0));
        copy->setActive(true);
        auto* k = copy->getComponent<game::knife>();
        k->start();
        steps(1); // it turns toward its aim point
        return k;
    }
    void letGo(game::knife* k) {
        k->gameObject().sendMessage("mouseUp", Ref<GameObject>(&manager->gameObject()));
    }

    // Steps until `done` holds or `limit` seconds have passed; the game time then.
    template <class Done> double runUntil(Done done, double limit) {
        for (int i = 0; i < int(limit / dt) && !done(); ++i)
            steps(1);
        return engine.time();
    }
    static bool inPool(const game::knife* k) {
        return !k->gameObject().activeSelf() && glm::length(k->transform().position()) < 1e-4f;
    }
    Animator* spinOf(const game::knife* k) const {
        return k->gameObject().getComponentInChildren<Animator>(true);
    }
};

TEST_F(Knife, HeldItFacesTheDummyThrownItSpinsStickingItPaysOnceAndRidesAlongUntilItsReturn) {
    Rigidbody* part = addTarget({0, 0.6f, 3});
    begin();
    game::knife* k = hold({0, 0, 0});
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->transform().localScale(), glm::vec3(0.5f));
    const glm::vec3 facing = k->transform().forward();
    EXPECT_GT(glm::dot(facing, glm::normalize(glm::vec3(0, 0.6f, 3))), 0.999f) << "toward the aim point";
    EXPECT_FALSE(spinOf(k)->enabled()) << "no spin in the hand";
    EXPECT_FALSE(k->getComponent<Collider>()->enabled()) << "a fresh copy touches nothing while held";

    letGo(k);
    EXPECT_TRUE(k->mouseUpDO);
    EXPECT_TRUE(spinOf(k)->enabled()) << "it spins in flight";
    const double hitAt = runUntil([&] { return manager->coinCount > 0; }, 1.0);
    ASSERT_EQ(manager->coinCount, 40);
    EXPECT_TRUE(k->hitDO);
    EXPECT_EQ(k->gameObject().parent(), &part->gameObject()) << "stuck in the part it hit";
    EXPECT_TRUE(k->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(k->getComponent<Collider>()->enabled());
    EXPECT_FALSE(spinOf(k)->enabled()) << "no spin once stuck";
    ASSERT_EQ(SpawnMark::spawned.size(), 1u);
    EXPECT_NEAR(SpawnMark::spawned[0].z, 2.8f, 0.1f) << "sparks on the part's face";

    // The part is knocked aside: the knife goes with it and pays nothing more.
    const glm::vec3 offset = k->transform().position() - part->position();
    part->setVelocity({2, 0, 0});
    seconds(0.5);
    EXPECT_GT(part->position().x, 0.5f);
    EXPECT_NEAR(glm::distance(k->transform().position() - part->position(), offset), 0.0f, 0.02f);
    EXPECT_EQ(manager->coinCount, 40);

    runUntil([&] { return inPool(k); }, 2.0);
    EXPECT_NEAR(engine.time() - hitAt, game::knife::returnDelay, 2 * dt) << "two seconds after the hit";
    EXPECT_EQ(k->gameObject().parent(), nullptr) << "pulled out of the part";
    EXPECT_FALSE(k->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(k->hitDO);
    EXPECT_EQ(manager->coinCount, 40);

    // Placed again: the start routine puts it back in the hand, without its spin.
    hold({0, 0, 0});
    EXPECT_FALSE(k->mouseUpDO);
    EXPECT_FALSE(spinOf(k)->enabled());
    EXPECT_EQ(k->transform().localScale(), glm::vec3(0.5f));
}

// Thrown down at the floor: the first contact there decides the return. A body part that then comes onto
// the lying knife still gets it stuck and pays once, but does not put the return off.
TEST_F(Knife, AKnifeOnTheFloorPaysNothingAndGoesBackTwoSecondsAfterItsFirstContact) {
    addAimPoint({0, 0, 1.5f});
    begin();
    game::knife* k = hold({0, 1.0f, 0});
    ASSERT_NE(k, nullptr);
    letGo(k);
    const double landedAt = runUntil([&] { return !SpawnMark::spawned.empty(); }, 1.0);
    ASSERT_FALSE(SpawnMark::spawned.empty());
    EXPECT_LT(SpawnMark::spawned[0].y, 0.25f) << "sparks down where it met the floor";
    EXPECT_NEAR(SpawnMark::spawned[0].z, 1.4f, 0.3f);
    EXPECT_FALSE(k->hitDO);
    EXPECT_EQ(manager->coinCount, 0);
    EXPECT_FALSE(spinOf(k)->enabled()) << "no spin once landed";

    seconds(0.5);
    EXPECT_TRUE(k->gameObject().activeSelf());
    const glm::vec3 lying = k->transform().position();
    Rigidbody* part = addTarget(lying + glm::vec3(0, 0.3f, 0), {0.6f, 0.6f, 0.6f}, false);
    runUntil([&] { return k->hitDO; }, 0.5);
    EXPECT_EQ(manager->coinCount, 40) << "a body contact within the two seconds still pays";
    EXPECT_EQ(k->gameObject().parent(), &part->gameObject());

    runUntil([&] { return inPool(k); }, 2.0);
    EXPECT_NEAR(engine.time() - landedAt, game::knife::returnDelay, 2 * dt)
        << "the floor contact fixed the return time";
    EXPECT_EQ(manager->coinCount, 40);
}

// The pool parks every copy with gravity off and the engine keeps a body's motion across its kinematic
// spell in the hand; a knife thrown again from the pool still falls and leaves a still hand, so every
// throw flies alike, and one that misses everything lands and comes back instead of flying on for good.
TEST_F(Knife, EveryThrowOfAReusedKnifeFliesAlikeAndOneThatMissesComesBack) {
    addAimPoint({0, 0.5f, -30});
    begin();
    std::vector<float> landings;
    for (int throwNumber = 1; throwNumber <= 2; ++throwNumber) {
        SCOPED_TRACE(throwNumber);
        SpawnMark::spawned.clear();
        game::knife* k = hold({0, 0.5f, 0});
        ASSERT_NE(k, nullptr);
        letGo(k);
        runUntil([&] { return inPool(k); }, 4.0);
        EXPECT_TRUE(inPool(k));
        ASSERT_FALSE(SpawnMark::spawned.empty());
        landings.push_back(SpawnMark::spawned[0].z);
    }
    EXPECT_NEAR(landings[1], landings[0], 0.5f) << "the second throw lands where the first did";
    EXPECT_EQ(pool->ProjectilePool.size(), 10u) << "no copy went missing";
}

TEST_F(Knife, ExistTimeHandsAKnifeBackToItsPoolAndDestroysAnythingElse) {
    addAimPoint({0, 0.6f, 3});
    begin();
    game::knife* k = hold({0, 0, 0});
    ASSERT_NE(k, nullptr);
    k->gameObject().addComponent<game::existTime>()->eTime = 0.5f;
    GameObject* other = engine.createObject("crate");
    other->addComponent<game::existTime>()->eTime = 0.5f;
    Ref<GameObject> otherRef(other);
    seconds(0.3);
    EXPECT_TRUE(k->gameObject().activeSelf());
    EXPECT_TRUE(otherRef);
    seconds(0.4);
    EXPECT_TRUE(inPool(k)) << "back in the pool, held or not";
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_FALSE(otherRef) << "anything else is destroyed";
}

} // namespace
} // namespace weapon_range
