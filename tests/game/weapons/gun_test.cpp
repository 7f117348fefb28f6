// The gun on real Bullet physics: when it fires (strictly after its cooldown, from the first step after
// placement), how long each kind of projectile flies, the push of a launch, the spread, what happens
// when the pool has nothing to give, a bullet that glances off the floor before it hits the body, and
// the release.
#include "support/weapon_range.h"

#include "game/weapons/arrow.h"
#include "game/weapons/knife.h"

#include <cmath>
#include <set>

namespace weapon_range {
namespace {

class Gun : public Range {};

// A clock of 1/64 s steps keeps every sum of steps exact, so a cooldown that ends on a step is met
// exactly there and only the strict test decides.
class ExactClock : public Range {
protected:
    ExactClock() { dt = 1.0 / 64.0; }
};

TEST_F(ExactClock, FiresOnlyWhenTheTimeIsPastTheCooldownStrictly) {
    struct Case {
        double atkCD;
        std::vector<int> firingSteps; // of the first ten steps after placement
    };
    for (const Case& c : {Case{0.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{1.0 / 64.0, {1, 3, 5, 7, 9}},
                          Case{2.0 / 64.0, {1, 4, 7, 10}}}) {
        begin();
        game::gun* g = place(gunTemplate(bulletTemplate(), float(c.atkCD)), {float(c.atkCD) * 100, 0.5f, 0});
        std::vector<int> fired;
        int before = activeCopies();
        for (int step = 1; step <= 10; ++step) {
            steps(1);
            int now = activeCopies();
            EXPECT_LE(now - before, 1) << "at most one shot a step";
            if (now > before) fired.push_back(step);
            before = now;
        }
        EXPECT_EQ(fired, c.firingSteps) << "atkCD " << c.atkCD;
        engine.destroyImmediate(&g->gameObject());
        seconds(6); // every copy back in the pool
    }
}

TEST_F(Gun, AimsAtTheAimPointAndFiresAtTheFirstStep) {
    addTarget({0, 0.6f, 3});
    begin();
    game::gun* g = place(gunTemplate(bulletTemplate(), 100), {1, 0.3f, 0});
    steps(1);
    glm::vec3 toTarget = glm::normalize(glm::vec3(0, 0.6f, 3) - glm::vec3(1, 0.3f, 0));
    EXPECT_GT(glm::dot(g->transform().forward(), toTarget), 0.9999f);
    EXPECT_EQ(activeCopies(), 1);
    steps(30);
    EXPECT_LE(activeCopies(), 1) << "no second shot before the cooldown";
}

// Each kind of projectile is given back to the pool after its own lifetime: the pool's return is what
// deactivates it.
TEST_F(Gun, EachProjectileKindFliesForItsOwnLifetime) {
    struct Case {
        const char* kind;
        double lifetime;
    };
    begin();
    for (const Case& c : {Case{"bullet", 5.0}, Case{"arrow", 5.0}, Case{"knife", 5.0}, Case{"fire", 2.0},
                          Case{"light", 2.0}, Case{"none", 0.0}}) {
        GameObject* shot = engine.createTemplateRoot(c.kind);
        auto* body = shot->addComponent<Rigidbody>();
        body->isKinematic = true;
        shot->addComponent<SphereCollider>()->isTrigger = true;
        if (std::string(c.kind) == "bullet") shot->addComponent<game::bullet>();
        if (std::string(c.kind) == "arrow") shot->addComponent<game::arrow>();
        if (std::string(c.kind) == "knife") shot->addComponent<game::knife>();
        if (std::string(c.kind) == "fire") shot->addComponent<game::bullet_fire>();
        if (std::string(c.kind) == "light") shot->addComponent<game::bullet_light>();
        EXPECT_FLOAT_EQ(game::gun::lifetimeOf(*shot), float(c.lifetime)) << c.kind;

        game::gun* g = place(gunTemplate(shot, 1000), {0, 0.5f, 0});
        steps(1);
        GameObject* copy = firstActiveCopy();
        ASSERT_NE(copy, nullptr) << c.kind;
        if (c.lifetime > 0) {
            seconds(c.lifetime - 0.1);
            EXPECT_TRUE(copy->activeSelf()) << c.kind << " returned early";
            seconds(0.2);
        } else {
            steps(1);
        }
        EXPECT_FALSE(copy->activeSelf()) << c.kind << " not returned";
        EXPECT_EQ(copy->transform().position(), glm::vec3(0.0f)) << c.kind;
        engine.destroyImmediate(&g->gameObject());
    }
}

// A launch hands the gun's score to the first of bullet, bullet_light and bullet_fire that the projectile
// carries, and its force to a bullet only; the catalogue's check of unread values asks the same question.
TEST_F(Gun, ALaunchHandsItsValuesToTheFirstOfBulletBeamAndFlameThatTheProjectileCarries) {
    struct Case {
        const char* carries; // b: bullet, l: bullet_light, f: bullet_fire
        char scoreTaker;     // the one that gets the gun's score, 0 for none
        bool scorePaid;
    };
    begin();
    for (const Case& c : {Case{"b", 'b', true}, Case{"bf", 'b', false}, Case{"bl", 'b', true},
                          Case{"lf", 'l', true}, Case{"f", 'f', true}, Case{"", 0, false}}) {
        SCOPED_TRACE(c.carries);
        const std::string carries = c.carries;
        GameObject* shot = engine.createTemplateRoot("shot");
        shot->addComponent<Rigidbody>()->isKinematic = true;
        // A flame scores through a trigger, so a bullet beside it never collides.
        shot->addComponent<SphereCollider>()->isTrigger = carries.find('f') != std::string::npos;
        if (carries.find('b') != std::string::npos) shot->addComponent<game::bullet>()->forceCount = 1;
        if (carries.find('l') != std::string::npos) shot->addComponent<game::bullet_light>();
        if (carries.find('f') != std::string::npos) shot->addComponent<game::bullet_fire>();

        game::gun::Handover handover = game::gun::handoverTo(*shot);
        EXPECT_EQ(handover.push, shot->getComponent<game::bullet>());
        EXPECT_EQ(handover.scorePaid, c.scorePaid);

        GameObject* gunRoot = gunTemplate(shot, 1000, 33);
        gunRoot->getComponent<game::gun>()->scoreAtk = 77;
        game::gun* g = place(gunRoot, {0, 0.5f, 0});
        steps(1);
        GameObject* copy = firstActiveCopy();
        ASSERT_NE(copy, nullptr);
        auto scoreOf = [&](char kind) {
            if (kind == 'b') return copy->getComponent<game::bullet>()->scoreAtk;
            if (kind == 'l') return copy->getComponent<game::bullet_light>()->scoreAtk;
            return copy->getComponent<game::bullet_fire>()->scoreAtk;
        };
        for (char kind : carries)
            EXPECT_EQ(scoreOf(kind), kind == c.scoreTaker ? 77 : 10) << "the score of " << kind;
        if (auto* b = copy->getComponent<game::bullet>()) {
            EXPECT_FLOAT_EQ(b->forceCount, 33.0f);
        }
        engine.destroyImmediate(&g->gameObject());
        seconds(6);
    }
}

// The gun hands its force to the bullet only after the bullet's start routine has pushed it, and a
// copy activated for the first time is also started by the engine, after the gun's values are in.
TEST_F(Gun, ALaunchPushesWithTheForceTheBulletHeldBefore) {
    pool->PoolCount = 1;
    begin();
    game::gun* g = place(gunTemplate(bulletTemplate(30, 0.03f, 1.0f), 5.5f, 90), {0, 0.5f, 0});
    std::vector<float> speeds;
    for (int launch = 0; launch < 3; ++launch) {
        steps(3);
        GameObject* copy = firstActiveCopy();
        ASSERT_NE(copy, nullptr);
        glm::vec3 v = copy->getComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(glm::dot(glm::normalize(v), g->firePoint->forward()), 1.0f, 1e-4f);
        speeds.push_back(glm::length(v));
        seconds(5.5 - 3 * dt);
    }
    ASSERT_EQ(pool->ProjectilePool.size(), 1u) << "the same copy flew every time";
    // F / m * dt for each push: 30 (template) + 90 (the engine's start) on the first launch, then 90.
    EXPECT_NEAR(speeds[0], (30.0f + 90.0f) / 60.0f, 1e-3f);
    EXPECT_NEAR(speeds[1], 90.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(speeds[2], 90.0f / 60.0f, 1e-3f);
}

TEST_F(Gun, EachProjectileTurnsByAtMostPianchaDegreesOnEveryAxis) {
    begin();
    // Beams do not touch each other, so their rotation stays as the gun set it.
    GameObject* beam = engine.createTemplateRoot("beam");
    beam->addComponent<Rigidbody>()->isKinematic = true;
    beam->addComponent<BoxCollider>()->isTrigger = true;
    beam->addComponent<game::bullet_light>();
    GameObject* gunRoot = gunTemplate(beam, 0);
    gunRoot->getComponent<game::gun>()->piancha = 10;
    place(gunRoot, {0, 0.5f, 0});
    steps(40);
    std::set<float> seen;
    int copies = 0;
    for (const auto& copy : pool->ProjectilePool) {
        if (!copy || !copy->activeSelf()) continue;
        ++copies;
        glm::vec3 e = copy->transform().eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            float a = e[axis] > 180 ? e[axis] - 360 : e[axis];
            EXPECT_LE(std::abs(a), 10.0f + 1e-3f) << "axis " << axis;
            seen.insert(std::round(a * 100));
        }
    }
    EXPECT_EQ(copies, 40);
    EXPECT_GT(seen.size(), 60u) << "the deviations are drawn anew for each shot and axis";
}

TEST_F(Gun, WithoutAProjectileFromThePoolTheShotIsSkipped) {
    begin();
    GameObject* flash = markTemplate("flash");
    GameObject* gunRoot = gunTemplate(bulletTemplate(), 0.1f);
    gunRoot->getComponent<game::gun>()->fxFire = flash;

    // No pool at all, then a pool that was never prepared: nothing to fire, nothing breaks.
    GameObject* copy = engine.instantiate(*gunRoot, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    game::gun* g = copy->getComponent<game::gun>();
    seconds(0.5);
    g->Pooler = pool;
    seconds(0.5);
    EXPECT_TRUE(pool->ProjectilePool.empty());
    EXPECT_EQ(activeCopies(), 0);
    // The cooldown still paces the empty shots: one muzzle flash per 0.1 s, not one per step.
    EXPECT_NEAR(double(SpawnMark::spawned.size()), 10.0, 1.0);

    pool->StartPoolStandart(gunRoot);
    seconds(0.25);
    EXPECT_EQ(activeCopies(), 2);
}

// Bullets are fired at a point on the floor short of the target: the first contact is the floor, which
// pays nothing; the bullet slides on into the target's foot and scores there, once.
TEST_F(Gun, ABulletThatGlancesOffTheFloorStillScoresOnceOnTheBody) {
    addTarget({0, 0.6f, 3.0f}, {0.6f, 1.2f, 0.4f}, false);
    addAimPoint({0, 0, 1.6f});
    auto* floorLog = floorObject->addComponent<ContactLog>();
    begin();
    game::gun* g = place(gunTemplate(bulletTemplate(20), 100, 20), {0, 0.5f, 0});
    g->scoreAtk = 10;

    bool floorFirst = false;
    GameObject* copy = nullptr;
    int scoredAtStep = -1;
    for (int step = 0; step < 120 && scoredAtStep < 0; ++step) {
        steps(1);
        if (!copy) copy = firstActiveCopy();
        if (manager->coinCount > 0) {
            scoredAtStep = step;
            floorFirst = std::count(floorLog->others.begin(), floorLog->others.end(), "shot") > 0;
        }
    }
    ASSERT_GE(scoredAtStep, 0) << "the bullet never reached the body";
    EXPECT_TRUE(floorFirst) << "the bullet should have touched the floor before the body";
    EXPECT_EQ(manager->coinCount, 10);
    steps(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf()) << "a body hit returns the bullet at once";
    seconds(3);
    EXPECT_EQ(manager->coinCount, 10) << "one hit pays once";
}

TEST_F(Gun, MouseUpStopsTheGunDropsItAndRemovesItTwoSecondsLater) {
    addTarget({0, 0.6f, 3});
    begin();
    game::gun* g = place(gunTemplate(bulletTemplate(), 0.05f), {0, 0.8f, 0});
    steps(10);
    Ref<GameObject> copy(&g->gameObject());
    GameObject* sender = engine.createObject("control");
    EXPECT_TRUE(copy->sendMessage("mouseUp", Ref<GameObject>(sender)));
    int shots = activeCopies() + int(manager->coinCount / 10);
    float heldY = copy->transform().position().y;
    seconds(1.9);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->getComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(copy->transform().position().y, heldY - 0.3f) << "the released gun falls";
    EXPECT_LE(activeCopies() + int(manager->coinCount / 10), shots) << "no shot after the release";
    seconds(0.2);
    EXPECT_FALSE(copy);
}

} // namespace
} // namespace weapon_range
