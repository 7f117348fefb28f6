// The bow on real Bullet physics: when it fires, how long what it fires flies and what each projectile
// is handed, a shot the pool cannot serve, and the arrow: it pays on its first touch of the body (not of
// the floor), sticks in what it hit and rides along with it, pays once, and is unstuck by the pool's
// return. An arrow on a breakable projectile pays without sticking.
#include "support/weapon_range.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/destruction.h"
#include "game/weapons/knife.h"

#include <algorithm>

namespace weapon_range {
namespace {

class Bow : public Range {
protected:
    // A small arrow that flies straight: no gravity, no drag, swept collision.
    GameObject* arrowTemplate() {
        GameObject* t = engine.createTemplateRoot("arrow");
        auto* body = t->addComponent<Rigidbody>();
        body->mass = 0.05f;
        body->drag = 0;
        body->angularDrag = 0;
        body->useGravity = false;
        body->continuous = true;
        t->addComponent<SphereCollider>()->radius = 0.03f;
        t->addComponent<game::arrow>();
        return t;
    }

    // A bow template whose muzzle sits 0.3 m ahead of its root.
    GameObject* bowTemplate(GameObject* projectile, float atkCD, float forceCount, int scoreAtk = 20) {
        GameObject* t = engine.createTemplateRoot("bow");
        t->addComponent<Rigidbody>()->isKinematic = true;
        t->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.2f};
        GameObject* muzzle = engine.createObject("firePoint", t);
        muzzle->transform().setLocalPosition({0, 0, 0.3f});
        auto* b = t->addComponent<game::bow>();
        b->atkCD = atkCD;
        b->bullet = projectile;
        b->firePoint = &muzzle->transform();
        b->forceCount = forceCount;
        b->scoreAtk = scoreAtk;
        return t;
    }

    game::bow* placeBow(GameObject* bowRoot, glm::vec3 at) {
        pool->StartPoolStandart(bowRoot);
        GameObject* copy = engine.instantiate(*bowRoot, at, glm::quat(1, 0, 0, 0));
        return copy->getComponent<game::bow>();
    }

    // The target's pose in which `o` sits: the pose that stays fixed while `o` rides on the target.
    glm::vec3 seenFromTarget(const GameObject& o) const {
        const Transform& t = target->transform();
        return glm::inverse(t.rotation()) * (o.transform().position() - t.position());
    }
};

class BowOnExactClock : public Bow {
protected:
    BowOnExactClock() { dt = 1.0 / 64.0; }
};

TEST_F(BowOnExactClock, FiresAtTheFirstStepAndThenOnlyWhenTheTimeIsPastTheCooldown) {
    struct Case {
        double atkCD;
        std::vector<int> firingSteps; // of the first ten steps after placement
    };
    for (const Case& c : {Case{0.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{2.0 / 64.0, {1, 4, 7, 10}}}) {
        begin();
        game::bow* b =
            placeBow(bowTemplate(arrowTemplate(), float(c.atkCD), 0), {float(c.atkCD) * 100, 0.5f, 0});
        std::vector<int> fired;
        int before = activeCopies();
        for (int step = 1; step <= 10; ++step) {
            steps(1);
            int now = activeCopies();
            if (now > before) fired.push_back(step);
            before = now;
        }
        EXPECT_EQ(fired, c.firingSteps) << "atkCD " << c.atkCD;
        engine.destroyImmediate(&b->gameObject());
        seconds(6);
    }
}

// The bow gives arrows, beams and flames 3 s (a gun gives the last two 2 s), a bullet or a knife 5 s and
// anything else nothing; it hands its score to the first of arrow, bullet_light and bullet_fire, and to a
// bullet nothing at all.
TEST_F(Bow, EachProjectileFliesForTheBowsLifetimeAndTakesTheBowsScore) {
    struct Case {
        std::string carries; // a: arrow, l: bullet_light, f: bullet_fire, b: bullet, k: knife
        double lifetime;
        char scoreTaker; // 0: none
    };
    begin();
    for (const Case& c : {Case{"a", 3.0, 'a'}, Case{"l", 3.0, 'l'}, Case{"f", 3.0, 'f'}, Case{"lf", 3.0, 'l'},
                          Case{"b", 5.0, 0}, Case{"k", 5.0, 0}, Case{"", 0.0, 0}}) {
        SCOPED_TRACE(c.carries);
        GameObject* shot = engine.createTemplateRoot("shot");
        shot->addComponent<Rigidbody>()->isKinematic = true;
        shot->addComponent<SphereCollider>()->isTrigger = true;
        for (char kind : c.carries) {
            if (kind == 'a') shot->addComponent<game::arrow>();
            if (kind == 'l') shot->addComponent<game::bullet_light>();
            if (kind == 'f') shot->addComponent<game::bullet_fire>();
            if (kind == 'b') shot->addComponent<game::bullet>()->forceCount = 5;
            if (kind == 'k') shot->addComponent<game::knife>();
        }
        EXPECT_FLOAT_EQ(game::bow::lifetimeOf(*shot), float(c.lifetime));

        game::bow* b = placeBow(bowTemplate(shot, 1000, 40, 77), {0, 0.5f, 0});
        steps(1);
        GameObject* copy = firstActiveCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(game::bow::scoreTakerOf(*copy) != nullptr, c.scoreTaker != 0);
        for (char kind : c.carries) {
            if (kind == 'k') continue; // a knife keeps the score it was thrown with
            int score = kind == 'a'   ? copy->getComponent<game::arrow>()->scoreAtk
                        : kind == 'l' ? copy->getComponent<game::bullet_light>()->scoreAtk
                        : kind == 'f' ? copy->getComponent<game::bullet_fire>()->scoreAtk
                                      : copy->getComponent<game::bullet>()->scoreAtk;
            EXPECT_EQ(score, kind == c.scoreTaker ? 77 : 10) << "the score of " << kind;
        }
        if (auto* a = copy->getComponent<game::arrow>()) {
            EXPECT_FLOAT_EQ(a->forceCount, 40.0f);
        }
        if (auto* bullet = copy->getComponent<game::bullet>()) {
            EXPECT_FLOAT_EQ(bullet->forceCount, 5.0f) << "the bow hands a bullet nothing";
        }
        if (c.lifetime > 0) {
            seconds(c.lifetime - 0.1);
            EXPECT_TRUE(copy->activeSelf()) << "returned early";
            seconds(0.2);
        } else {
            steps(1);
        }
        EXPECT_FALSE(copy->activeSelf()) << "not returned";
        engine.destroyImmediate(&b->gameObject());
    }
}

// The bow pushes every projectile itself: one plain force along the muzzle, F / m * dt.
TEST_F(Bow, PushesWhatItFiresWithItsOwnForce) {
    begin();
    GameObject* shot = arrowTemplate();
    shot->getComponent<Rigidbody>()->mass = 1.0f;
    game::bow* b = placeBow(bowTemplate(shot, 1000, 90), {0, 0.5f, 0});
    steps(3);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    glm::vec3 v = copy->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), 90.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), b->firePoint->forward()), 1.0f, 1e-4f);
}

TEST_F(Bow, WithoutAProjectileFromThePoolTheShotIsSkipped) {
    begin();
    GameObject* flash = markTemplate("flash");
    GameObject* bowRoot = bowTemplate(arrowTemplate(), 0.1f, 10);
    bowRoot->getComponent<game::bow>()->fxFire = flash;

    // No pool at all, then a pool that was never prepared: nothing to fire, nothing breaks.
    GameObject* copy = engine.instantiate(*bowRoot, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    game::bow* b = copy->getComponent<game::bow>();
    seconds(0.5);
    b->Pooler = pool;
    seconds(0.5);
    EXPECT_TRUE(pool->ProjectilePool.empty());
    // The cooldown still paces the empty shots: one flash per 0.1 s, not one per step.
    EXPECT_NEAR(double(SpawnMark::spawned.size()), 10.0, 1.0);

    pool->StartPoolStandart(bowRoot);
    seconds(0.25);
    EXPECT_EQ(activeCopies(), 2);
}

// The arrow is aimed at the floor short of the target: the floor pays nothing, the arrow slides on into
// the target's foot and sticks there. It rides along when the target moves, a second touch pays nothing,
// and the pool's return unsticks it: free, dynamic, at the origin, ready to fly again.
TEST_F(Bow, AnArrowPaysOnTheBodyAfterTheFloorSticksRidesAlongAndIsUnstuckByItsReturn) {
    addTarget({0, 0.6f, 3.0f}, {0.6f, 1.2f, 0.4f}, false);
    addAimPoint({0, 0, 1.6f});
    auto* floorLog = floorObject->addComponent<ContactLog>();
    begin();
    game::bow* b = placeBow(bowTemplate(arrowTemplate(), 100, 60, 20), {0, 0.5f, 0});

    GameObject* copy = nullptr;
    for (int step = 0; step < 120 && manager->coinCount == 0; ++step) {
        steps(1);
        if (!copy) copy = firstActiveCopy();
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(manager->coinCount, 20) << "the arrow never reached the body";
    EXPECT_GT(std::count(floorLog->others.begin(), floorLog->others.end(), "arrow"), 0)
        << "the arrow should have touched the floor first";
    EXPECT_EQ(copy->parent(), &target->gameObject());
    EXPECT_TRUE(copy->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(copy->getComponent<SphereCollider>()->enabled());

    // The target is shoved sideways and spun: the arrow keeps its place on it.
    const glm::vec3 stuckAt = seenFromTarget(*copy);
    const glm::vec3 before = copy->transform().position();
    target->freezeRotation = false;
    target->setVelocity({1.5f, 0, 0});
    target->setAngularVelocity({0, 3, 0});
    for (int step = 0; step < 30; ++step) {
        steps(1);
        EXPECT_LT(glm::distance(seenFromTarget(*copy), stuckAt), 1e-3f) << "step " << step;
    }
    EXPECT_GT(glm::distance(copy->transform().position(), before), 0.2f) << "the arrow rode along";
    EXPECT_EQ(manager->coinCount, 20) << "a stuck arrow pays once";

    seconds(3.0);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FALSE(copy->getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(copy->getComponent<game::arrow>()->hitDO);
    EXPECT_EQ(copy->transform().position(), glm::vec3(0.0f));

    // Its next flight is a free one again.
    engine.destroyImmediate(&b->gameObject());
    pool->PoolCount = 1;
    b = placeBow(bowTemplate(arrowTemplate(), 100, 60, 20), {5, 0.5f, 0});
    steps(3);
    GameObject* next = firstActiveCopy();
    ASSERT_NE(next, nullptr);
    EXPECT_GT(glm::length(next->getComponent<Rigidbody>()->velocity()), 1.0f);
}

// A breakable projectile scores with its arrow but flies on: no sticking, collider and body untouched.
TEST_F(Bow, AnArrowOnABreakableProjectilePaysWithoutSticking) {
    addTarget({0, 0.6f, 2.0f});
    begin();
    GameObject* prop = arrowTemplate();
    prop->addComponent<game::destruction>()->strength = 1000; // it does not shatter on this hit
    placeBow(bowTemplate(prop, 100, 60, 25), {0, 0.6f, 0});
    GameObject* copy = nullptr;
    for (int step = 0; step < 120 && manager->coinCount == 0; ++step) {
        steps(1);
        if (!copy) copy = firstActiveCopy();
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(manager->coinCount, 25);
    EXPECT_TRUE(copy->getComponent<game::arrow>()->hitDO);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->getComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(copy->getComponent<Rigidbody>()->isKinematic);
    seconds(1);
    EXPECT_EQ(manager->coinCount, 25) << "its later contacts pay nothing";
}

// A breakable projectile that broke in one flight is whole at its next launch: its look and intact part
// shown, its chunk hidden again and back at its first pose, its health full.
TEST_F(Bow, ABreakableThatBrokeComesBackWholeAtItsNextLaunch) {
    pool->PoolCount = 1;
    begin();
    GameObject* prop = arrowTemplate();
    auto* look = prop->addComponent<MeshRenderer>();
    look->mesh = primitiveMesh(PrimitiveShape::Box);
    auto* breakable = prop->addComponent<game::destruction>();
    breakable->strength = 1000;
    GameObject* intact = engine.createObject("intact", prop);
    GameObject* chunk = engine.createObject("chunk", prop);
    chunk->transform().setLocalPosition({0, 0.1f, 0});
    chunk->addComponent<Rigidbody>()->useGravity = false;
    chunk->addComponent<SphereCollider>()->radius = 0.02f;
    chunk->setActive(false);
    breakable->HidingObjs = {intact};
    breakable->Chunks = {chunk};
    placeBow(bowTemplate(prop, 3.2f, 10), {0, 0.5f, 0});

    steps(2);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    auto* copyBreakable = copy->getComponent<game::destruction>();
    copyBreakable->Health = 40;
    copyBreakable->Crushing();
    steps(10);
    GameObject* copyChunk = copy->findChild("chunk");
    ASSERT_TRUE(copyChunk->activeSelf());
    EXPECT_FALSE(copy->getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(copy->findChild("intact")->activeSelf());
    EXPECT_GT(glm::distance(copyChunk->transform().localPosition(), glm::vec3(0, 0.1f, 0)), 0.01f)
        << "the chunk was thrown";

    seconds(3.2); // returned after 3 s (it carries arrow), launched again at 3.2 s
    ASSERT_EQ(firstActiveCopy(), copy) << "the same copy flies again";
    EXPECT_TRUE(copy->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(copy->findChild("intact")->activeSelf());
    EXPECT_FALSE(copyChunk->activeSelf());
    EXPECT_LT(glm::distance(copyChunk->transform().localPosition(), glm::vec3(0, 0.1f, 0)), 1e-4f);
    EXPECT_EQ(copyBreakable->Health, 100);
}

TEST_F(Bow, MouseUpStopsTheBowDropsItAndRemovesItTwoSecondsLater) {
    addTarget({0, 0.6f, 3});
    begin();
    GameObject* bowRoot = bowTemplate(arrowTemplate(), 0.05f, 30);
    bowRoot->getComponent<game::bow>()->fxFire = markTemplate("flash"); // one flash a shot
    game::bow* b = placeBow(bowRoot, {0, 0.8f, 0});
    steps(10);
    Ref<GameObject> copy(&b->gameObject());
    EXPECT_TRUE(copy->sendMessage("mouseUp"));
    const size_t shots = SpawnMark::spawned.size();
    EXPECT_GT(shots, 2u);
    const float heldY = copy->transform().position().y;
    seconds(1.9);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->getComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(copy->transform().position().y, heldY - 0.3f) << "the released bow falls";
    EXPECT_EQ(SpawnMark::spawned.size(), shots) << "no shot after the release";
    seconds(0.2);
    EXPECT_FALSE(copy);
}

} // namespace
} // namespace weapon_range
