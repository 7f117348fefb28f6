// The prop launcher on real Bullet physics: how long each kind of thrown projectile flies and which takes
// the launcher's score, the push given before the random turn, a throw skipped when the pool has nothing
// to give, and a breakable projectile that broke on one throw coming back intact at the next.
#include "support/weapon_range.h"

#include "engine/render/mesh_renderer.h"
#include "game/weapons/arrow.h"
#include "game/weapons/destruction.h"
#include "game/weapons/knife.h"
#include "game/weapons/prop.h"

namespace weapon_range {
namespace {

class Prop : public Range {
protected:
    GameObject* propTemplate(GameObject* projectile, float atkCD, float forceCount = 0) {
        GameObject* t = engine.createTemplateRoot("launcher");
        auto* body = t->addComponent<Rigidbody>();
        body->isKinematic = true;
        t->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.2f};
        GameObject* muzzle = engine.createObject("firePoint", t);
        muzzle->transform().setLocalPosition({0, 0, 0.3f});
        auto* p = t->addComponent<game::prop>();
        p->atkCD = atkCD;
        p->bullet = projectile;
        p->firePoint = &muzzle->transform();
        p->forceCount = forceCount;
        return t;
    }
    game::prop* place(GameObject* launcher, glm::vec3 at) {
        pool->StartPoolStandart(launcher);
        return engine.instantiate(*launcher, at, glm::quat(1, 0, 0, 0))->getComponent<game::prop>();
    }

    // A floating box that breaks into two chunks; its flame (which never touches anything) gives it a
    // lifetime of 3 s.
    GameObject* breakableTemplate() {
        GameObject* t = engine.createTemplateRoot("box");
        t->addComponent<game::bullet_fire>();
        auto* body = t->addComponent<Rigidbody>();
        body->useGravity = false;
        t->addComponent<BoxCollider>()->size = glm::vec3(0.2f);
        t->addComponent<MeshRenderer>();
        GameObject* intact = engine.createObject("intact", t);
        auto* b = t->addComponent<game::destruction>();
        b->HidingObjs = {intact};
        for (float x : {-0.05f, 0.05f}) {
            GameObject* chunk = engine.createObject("chunk", t);
            chunk->transform().setLocalPosition({x, 0, 0});
            chunk->addComponent<Rigidbody>()->useGravity = false;
            chunk->addComponent<SphereCollider>()->radius = 0.03f;
            chunk->setActive(false);
            b->Chunks.emplace_back(chunk);
        }
        b->ExplosionForce = 5;
        return t;
    }
};

TEST_F(Prop, EachKindOfProjectileFliesForItsOwnLifetimeAndOnlyScorersTakeTheScore) {
    struct Case {
        const char* kind;
        float lifetime;
        bool takesScore;
    };
    for (const Case& c : {Case{"fire", 3, true}, Case{"light", 3, true}, Case{"arrow", 3, true},
                          Case{"breakable arrow", 3, true}, Case{"bullet", 5, false}, Case{"knife", 5, false},
                          Case{"breakable", 0, false}, Case{"none", 0, false}}) {
        SCOPED_TRACE(c.kind);
        GameObject* shot = engine.createTemplateRoot(c.kind);
        const std::string kind = c.kind;
        if (kind == "fire") shot->addComponent<game::bullet_fire>();
        if (kind == "light") shot->addComponent<game::bullet_light>();
        if (kind == "bullet") shot->addComponent<game::bullet>();
        if (kind.rfind("breakable", 0) == 0) shot->addComponent<game::destruction>();
        if (kind.find("arrow") != std::string::npos) shot->addComponent<game::arrow>();
        if (kind == "knife") shot->addComponent<game::knife>();
        EXPECT_FLOAT_EQ(game::prop::lifetimeOf(*shot), c.lifetime);
        EXPECT_EQ(game::prop::scoreTakenBy(*shot) != nullptr, c.takesScore);
    }

    // The launch hands the score over and schedules the return after the lifetime.
    GameObject* flame = bulletTemplate();
    flame->addComponent<game::bullet_fire>()->scoreAtk = 1;
    begin();
    game::prop* p = place(propTemplate(flame, 100), {0, 0.5f, 0});
    p->scoreAtk = 33;
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<game::bullet_fire>()->scoreAtk, 33);
    seconds(2.9);
    EXPECT_TRUE(copy->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(copy->activeSelf());
}

// The push comes from the launcher's own force, given along the muzzle before the random turn: the
// projectile flies straight out of the muzzle, turned but not deflected.
TEST_F(Prop, TheThrowPushesAlongTheMuzzleBeforeTheRandomTurn) {
    addTarget({0, 0.5f, 6});
    begin();
    GameObject* shot = bulletTemplate();
    game::prop* p = place(propTemplate(shot, 100, 3), {0, 0.5f, 0});
    p->piancha = 40;
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    steps(1);
    const glm::vec3 v = copy->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), 3.0f / (0.05f * 60.0f), 0.05f) << "force over mass for one step";
    EXPECT_GT(glm::dot(glm::normalize(v), glm::vec3(0, 0, 1)), 0.9999f);
    EXPECT_LT(glm::dot(copy->transform().forward(), glm::vec3(0, 0, 1)), 0.999f) << "turned after the push";
}

TEST_F(Prop, WithoutAProjectileFromThePoolTheThrowIsSkipped) {
    begin();
    GameObject* launcher = propTemplate(bulletTemplate(), 0.1f);
    GameObject* copy = engine.instantiate(*launcher, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    game::prop* p = copy->getComponent<game::prop>();
    seconds(0.5); // no pool at all
    p->Pooler = pool;
    seconds(0.5); // a pool that was never prepared
    EXPECT_TRUE(pool->ProjectilePool.empty());
    pool->StartPoolStandart(launcher);
    seconds(0.25);
    EXPECT_EQ(activeCopies(), 2) << "paced by the cooldown, as the empty throws were";
}

// A breakable projectile broken on one throw is put back together by the next: the pool's return has
// switched its collider on and hidden every child; the throw shows its look and intact parts and puts
// the chunks back at their first pose, at rest and hidden until the next break.
TEST_F(Prop, ABreakableBrokenOnOneThrowComesBackIntactAtTheNext) {
    pool->PoolCount = 1;
    begin();
    place(propTemplate(breakableTemplate(), 3.5f, 1), {0, 0.5f, 0});
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    auto* b = copy->getComponent<game::destruction>();
    b->Health = 20;
    b->Crushing();
    seconds(0.5);
    for (const auto& chunk : b->Chunks)
        EXPECT_GT(glm::length(chunk->getComponent<Rigidbody>()->velocity()), 0.05f) << "the chunks fly";
    seconds(2.6);
    EXPECT_FALSE(copy->activeSelf()) << "returned after its lifetime";

    seconds(0.5);
    ASSERT_TRUE(copy->activeSelf()) << "thrown again";
    ASSERT_EQ(pool->ProjectilePool.size(), 1u);
    EXPECT_TRUE(copy->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(copy->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(b->HidingObjs[0]->activeSelf());
    EXPECT_EQ(b->Health, 100);
    for (size_t i = 0; i < 2; ++i) {
        GameObject* chunk = b->Chunks[i].get();
        EXPECT_FALSE(chunk->activeSelf());
        EXPECT_NEAR(chunk->transform().localPosition().x, i ? 0.05f : -0.05f, 1e-5f);
        EXPECT_NEAR(glm::length(chunk->getComponent<Rigidbody>()->velocity()), 0.0f, 1e-6f);
    }
}

} // namespace
} // namespace weapon_range
