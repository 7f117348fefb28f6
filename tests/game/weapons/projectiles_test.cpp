// The projectiles a gun fires, on real Bullet physics: a bullet's body hit, the flame's trigger hit and
// its shove, and the laser beam's growth, its kept length and its sparks.
#include "support/weapon_range.h"

#include <cmath>

namespace weapon_range {
namespace {

class Projectiles : public Range {
protected:
    GameObject* beamTemplate(float scaleSpeed, GameObject* fxHit) {
        GameObject* t = engine.createTemplateRoot("beam");
        t->transform().setLocalScale({1, 1, 0.05f});
        auto* body = t->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = t->addComponent<BoxCollider>();
        box->center = {0, 0, 0.5f};
        box->size = {0.05f, 0.05f, 1};
        box->isTrigger = true;
        auto* light = t->addComponent<game::bullet_light>();
        light->scaleSpeed = scaleSpeed;
        light->fxHit = fxHit;
        engine.createObject("hitPoint", t)->transform().setLocalPosition({0, 0, 1});
        return t;
    }
    GameObject* flameTemplate(float forceCount, int scoreAtk) {
        GameObject* t = bulletTemplate(forceCount, 0.1f);
        t->getComponent<SphereCollider>()->isTrigger = true;
        t->addComponent<game::bullet_fire>()->scoreAtk = scoreAtk;
        return t;
    }
};

TEST_F(Projectiles, ABulletHittingTheBodyPaysSparksAndGoesBackAtOnce) {
    addTarget({0, 0.6f, 3});
    begin();
    GameObject* shot = bulletTemplate(20);
    shot->getComponent<game::bullet>()->fxHit = markTemplate("sparks");
    game::gun* g = place(gunTemplate(shot, 100, 20), {0, 0.6f, 0});
    g->scoreAtk = 12;
    GameObject* copy = nullptr;
    for (int i = 0; i < 60 && manager->coinCount == 0; ++i) {
        steps(1);
        if (!copy) copy = firstActiveCopy();
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(manager->coinCount, 12);
    ASSERT_EQ(SpawnMark::spawned.size(), 1u);
    EXPECT_NEAR(SpawnMark::spawned[0].z, 2.8f, 0.1f) << "sparks where the bullet met the target's face";
    EXPECT_TRUE(copy->activeSelf()) << "given back at the next frame, not within the step";
    EXPECT_TRUE(copy->getComponent<game::bullet>()->hitDO);
    EXPECT_FALSE(copy->getComponent<SphereCollider>()->enabled());
    steps(1);
    EXPECT_FALSE(copy->activeSelf());
}

// The flame carries a bullet for its push and scores through its trigger; the touched part is shoved
// along its own back axis, whatever way the flame flew.
TEST_F(Projectiles, AFlameScoresOnceAndShovesTheTouchedPartAlongItsOwnBack) {
    Rigidbody* part = addTarget({0, 0.6f, 2});
    part->mass = 2;
    part->useGravity = false;
    part->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // back is -x
    begin();
    game::gun* g = place(gunTemplate(flameTemplate(6, 7), 100, 6), {0, 0.6f, 0});
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    for (int i = 0; i < 90 && manager->coinCount == 0; ++i)
        steps(1);
    ASSERT_EQ(manager->coinCount, 7) << "the flame scores with its own value, not the gun's";
    EXPECT_NE(g->scoreAtk, 7);
    steps(1);
    glm::vec3 v = part->velocity();
    EXPECT_NEAR(v.x, -100.0f / 2.0f / 60.0f, 0.05f);
    EXPECT_NEAR(v.z, 0.0f, 0.05f) << "a trigger pushes nothing by itself";
    EXPECT_FALSE(copy->getComponent<SphereCollider>()->enabled());

    // The launch's 2 s return was already pending, so the hit's own request changes nothing.
    double launched = 1.0 / 60.0;
    seconds(2.0 - launched - engine.time() + 1.0 / 60.0 - 0.1);
    EXPECT_TRUE(copy->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(manager->coinCount, 7);
}

// The beam's length is its root's z scale; it grows by scaleSpeed every physics step, however long the
// step, for as long as it has not scored.
TEST_F(Projectiles, ABeamGrowsByScaleSpeedEachPhysicsStepWhateverTheStepLength) {
    for (double step : {1.0 / 60.0, 1.0 / 30.0}) {
        dt = step;
        engine.setFixedDeltaTime(step);
        begin();
        game::gun* g = place(gunTemplate(beamTemplate(0.1f, nullptr), 1000), {0, 0.6f, 0});
        steps(1);
        GameObject* copy = firstActiveCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_FLOAT_EQ(copy->transform().localScale().z, 0.05f) << "it starts growing at the next step";
        steps(10);
        EXPECT_NEAR(copy->transform().localScale().z, 0.05f + 10 * 0.1f, 1e-5f) << "step " << step;
        engine.destroyImmediate(&g->gameObject());
        engine.destroyImmediate(copy);
        pool->ProjectilePool.clear();
    }
}

// A beam long enough to reach the body at once touches it within its launch step, before the engine
// has started it; it still scores, stops growing, and keeps its length on its next launches.
TEST_F(Projectiles, ABeamThatHasScoredKeepsItsLengthAndNeverGrowsAgain) {
    addTarget({0, 0.6f, 2.5f});
    pool->PoolCount = 1;
    begin();
    GameObject* beam = beamTemplate(0.1f, nullptr);
    beam->transform().setLocalScale({1, 1, 2.2f}); // from the muzzle at z 0.3 into the face at z 2.3
    game::gun* g = place(gunTemplate(beam, 3), {0, 0.6f, 0});
    g->scoreAtk = 15;
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(manager->coinCount, 15);
    EXPECT_TRUE(copy->getComponent<game::bullet_light>()->scaleOver());
    auto length = [&] { return copy->transform().localScale().z; };
    steps(30);
    EXPECT_FLOAT_EQ(length(), 2.2f);

    seconds(3.1 - engine.time()); // just past the next launch, at 3 s after the first
    ASSERT_TRUE(copy->activeSelf());
    ASSERT_EQ(pool->ProjectilePool.size(), 1u) << "the same copy flies again";
    steps(20);
    EXPECT_FLOAT_EQ(length(), 2.2f);
    EXPECT_EQ(manager->coinCount, 30) << "the relaunched beam reaches the body at once";
}

// Every trigger contact before the score sparks at the beam's tip ("hitPoint"), body or not; after the
// score the beam touches nothing more.
TEST_F(Projectiles, ABeamSparksAtItsTipOnEveryContactUntilItScores) {
    Rigidbody* part = addTarget({0, 0.6f, 4.0f});
    part->useGravity = false;
    auto crateAt = [&](const char* name, glm::vec3 at) {
        GameObject* crate = engine.createObject(name);
        crate->transform().setPosition(at);
        crate->addComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        crate->addComponent<Rigidbody>()->useGravity = false;
        return crate;
    };
    crateAt("Crate", {0, 0.6f, 1.0f});
    begin();
    GameObject* beam = beamTemplate(0, markTemplate("sparks"));
    beam->transform().setLocalScale({1, 1, 1.2f}); // the tip at z 1.5
    place(gunTemplate(beam, 100), {0, 0.6f, 0});
    steps(3);
    ASSERT_EQ(SpawnMark::spawned.size(), 1u) << "the crate";
    EXPECT_EQ(manager->coinCount, 0);
    EXPECT_NEAR(SpawnMark::spawned[0].z, 1.5f, 1e-3f) << "at the tip, not where the crate was touched";

    part->setPosition({0, 0.6f, 1.65f}); // its face at z 1.45, across the tip
    steps(3);
    EXPECT_EQ(manager->coinCount, 10);
    ASSERT_EQ(SpawnMark::spawned.size(), 2u);
    EXPECT_NEAR(SpawnMark::spawned[1].z, 1.5f, 1e-3f);

    crateAt("Crate2", {0, 0.6f, 0.6f});
    steps(5);
    EXPECT_EQ(SpawnMark::spawned.size(), 2u) << "nothing after the score";
}

// Disabled while the physics world keeps a collider's shape at the scale it was built with: a growing
// beam's trigger never gets longer, so it never reaches the body.
TEST_F(Projectiles, AGrowingBeamReachesTheBodyAndStopsThere) {
    addTarget({0, 0.6f, 2.5f});
    begin();
    game::gun* g = place(gunTemplate(beamTemplate(0.1f, nullptr), 100), {0, 0.6f, 0});
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    for (int i = 0; i < 60 && manager->coinCount == 0; ++i)
        steps(1);
    ASSERT_EQ(manager->coinCount, g->scoreAtk);
    const float stretched = copy->transform().localScale().z;
    EXPECT_NEAR(stretched, 2.0f, 0.15f) << "from the muzzle at z 0.3 to the target's face at z 2.3";
    steps(30);
    EXPECT_FLOAT_EQ(copy->transform().localScale().z, stretched);
}

} // namespace
} // namespace weapon_range
