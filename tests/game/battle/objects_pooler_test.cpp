// The projectile pool in a small built scene: which template the standard pool serves and when its
// copies are replaced, auto-fire pools, growth, the availability rule, the timing of returns and
// what a return puts back, and the requests that find no pool.
#include "engine/core/engine.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/battle/objects_pooler.h"
#include "game/weapons/bullet.h"
#include "game/weapons/bullet_fire.h"
#include "game/weapons/bullet_light.h"
#include "game/weapons/gun.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using game::ObjectsPooler;

namespace {

// Builds a small engine scene with two weapon templates firing two different projectiles, then
// drives the pool through its public calls and whole 1/60 s frames, checking its lists, the
// copies' state and the time returns take. A typical test starts a pool from a weapon, launches
// copies from it, asks for a return and runs frames, because returns and the removal of replaced
// copies are checked after a frame has run. The helpers tell a parked copy from one in flight or
// destroyed. Handles that must outlive a copy are kept as Ref or as a copied Pool, since a raw
// pointer to a destroyed object cannot be read.
constexpr double kDt = 1.0 / 60.0;

// GoogleTest constructs this fixture anew for each test, so no pool, pending return or launch
// position carries over. The raw pointers refer to objects the engine made and are not deleted
// here.
class Pooler : public ::testing::Test {
protected:
    Engine engine;
    ObjectsPooler* pool = nullptr;
    GameObject* shotA = nullptr; // projectile templates
    GameObject* shotB = nullptr;
    GameObject* gunA = nullptr; // weapon templates firing them
    GameObject* gunB = nullptr;

    // The fixed step equals the frame step, which keeps physics and frame time in line.
    // Projectiles are made before the guns because gunTemplate stores the projectile pointer as it
    // is at that moment.
    void SetUp() override {
        engine.setFixedDeltaTime(kDt);
        engine.addService(std::make_unique<BulletPhysicsWorld>(engine));
        GameObject* manager = engine.createObject("gameManage");
        manager->setTag("gameManage");
        pool = manager->addComponent<ObjectsPooler>();
        shotA = projectileTemplate("shotA");
        shotB = projectileTemplate("shotB");
        gunA = gunTemplate("gunA", shotA);
        gunB = gunTemplate("gunB", shotB);
    }

    // The radius of 0.1 is far below the 2 units between launch spots, so copies launched side by
    // side start without touching.
    GameObject* projectileTemplate(const std::string& name) {
        GameObject* t = engine.createTemplateRoot(name);
        t->addComponent<Rigidbody>();
        t->addComponent<SphereCollider>()->radius = 0.1f;
        t->addComponent<game::bullet>();
        return t;
    }
    // A null projectile is allowed and gives a weapon with nothing to fire, which the tests of
    // refused requests use.
    GameObject* gunTemplate(const std::string& name, GameObject* projectile) {
        GameObject* t = engine.createTemplateRoot(name);
        t->addComponent<game::gun>()->bullet = projectile;
        return t;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }

    // What a weapon does with a pooled copy: place it, activate it, schedule its lifetime return.
    // Each launch gets its own spot so that copies in flight do not collide with each other.
    GameObject* launch(GameObject* projectile, bool autoFire, double lifetime = 5.0) {
        // Null means the pool had nothing to give; the helper then leaves the launch counter alone
        // and schedules nothing.
        GameObject* c = pool->GetPooledProjectile(projectile, autoFire);
        if (!c) return nullptr;
        // The first launch is at x = 0, the second at x = 2, the third at x = 4. The height of 50
        // keeps each of them well away from the origin, where idle copies are parked.
        c->transform().setPosition({float(launches++) * 2.0f, 50.0f, 0.0f});
        c->setActive(true);
        // This has to follow the activation, because a return requested for an inactive copy is
        // ignored and the flight would then never end.
        pool->ReturnPooledProjectile(c, float(lifetime));
        return c;
    }

    // The comparison is exact, with no tolerance: a return writes the zero position and the
    // identity rotation, so a copy that merely came close does not count. Null is not parked.
    static bool parked(const GameObject* c) {
        return c && !c->activeSelf() && c->transform().position() == glm::vec3(0.0f) &&
               c->transform().rotation() == glm::quat(1, 0, 0, 0);
    }
    // An empty pool passes, so a size check is needed beside this one to prove that there are
    // copies at all.
    static bool allParkedCopiesOf(const ObjectsPooler::Pool& p, const std::string& name) {
        for (const auto& c : p)
            if (!c || c->name() != name || !parked(c.get())) return false;
        return true;
    }
    // Works on a Pool copied before the change: its entries turn false once their objects are
    // destroyed, while the pool's own list may already hold new copies.
    static bool allGone(const ObjectsPooler::Pool& p) {
        for (const auto& c : p)
            if (c) return false;
        return true;
    }
    // Objects already marked for destruction are left out. The tests expect 0 once the copies are
    // gone although the template has the same name, so templates are not among the objects
    // visited.
    size_t liveCopiesNamed(const std::string& name) const {
        size_t n = 0;
        engine.forEachObject([&](GameObject& o) { n += o.name() == name && !o.isDestroyPending(); });
        return n;
    }
    // One copy can be listed more than once, for example with its launch return and a hit return,
    // so this counts entries and does not just look for one.
    size_t pendingReturnsOf(const GameObject* c) const {
        size_t n = 0;
        for (const auto& r : pool->returningItems())
            n += r.get() == c;
        return n;
    }
    // Runs frames until the copy is no longer active; the seconds that took, or -1 past `limit`.
    double secondsUntilInactive(const GameObject* c, double limit) {
        // Measured in engine time, so the result is a whole number of frames. A copy that is
        // already inactive gives 0, and the pointer must stay valid throughout the wait.
        const double from = engine.frameTime();
        while (c->activeSelf()) {
            if (engine.frameTime() - from > limit) return -1;
            frames(1);
        }
        return engine.frameTime() - from;
    }

    // Counts successful launches of both pool kinds, so a test that mixes them still gets separate
    // spots.
    int launches = 0;
};

// --- The standard pool and its template --------------------------------------------------------

TEST_F(Pooler, TheSameTemplateAgainKeepsThePoolAndADifferentOneReplacesEveryCopy) {
    // Three starts in a row: the first fills the pool, the second with the same weapon must change
    // nothing, and the third with another projectile must replace all ten copies.
    pool->StartPoolStandart(gunA);
    EXPECT_EQ(pool->GetProjectileToPool(), shotA);
    EXPECT_EQ(gunA->getComponent<game::gun>()->Pooler.get(), pool) << "the weapon is handed its pool";
    ASSERT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_TRUE(allParkedCopiesOf(pool->ProjectilePool, "shotA"));

    GameObject* flying = launch(shotA, false);
    // A copy of the list, used twice: to show that the second start kept the same handles, and
    // later to watch those handles die.
    ObjectsPooler::Pool before = pool->ProjectilePool;
    pool->StartPoolStandart(gunA);
    frames(1);
    EXPECT_EQ(pool->ProjectilePool, before);
    EXPECT_TRUE(flying->activeSelf()) << "a copy in flight survives a placement of the same weapon";

    // Taken while the copy is alive; after the replacement the raw pointer dangles and only the
    // Ref can be tested.
    Ref<GameObject> flyingRef = flying;
    pool->StartPoolStandart(gunB);
    frames(1);
    EXPECT_TRUE(allGone(before)) << "the old copies are destroyed, also the one in flight";
    EXPECT_FALSE(flyingRef);
    EXPECT_EQ(liveCopiesNamed("shotA"), 0u);
    EXPECT_EQ(pool->GetProjectileToPool(), shotB);
    ASSERT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_TRUE(allParkedCopiesOf(pool->ProjectilePool, "shotB"));

    // The destroyed copy's pending return only drops its entry.
    frames(int(5.5 / kDt));
    // The 5.5 s just run outlast the 5 s lifetime set at launch, so the return of the destroyed
    // copy has come due by now.
    EXPECT_TRUE(pool->returningItems().empty());
    EXPECT_TRUE(allParkedCopiesOf(pool->ProjectilePool, "shotB"));
}

TEST_F(Pooler, APlacedCopyOfAWeaponFiresFromThePoolItsTemplateWasGiven) {
    GameObject* aim = engine.createObject("aim");
    aim->setTag("playerPoint");
    aim->transform().setPosition({0, 0, 30});
    gunA->getComponent<game::gun>()->atkCD = 100; // one shot
    pool->StartPoolStandart(gunA);

    // The pool was written into the template by the start above, and the instance copies that
    // field. Placing the weapon before starting its pool would leave the instance without one.
    GameObject* placed = engine.instantiate(*gunA, {5, 1, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed->getComponent<game::gun>()->Pooler.get(), pool);
    frames(2);
    size_t inFlight = 0;
    for (const auto& c : pool->ProjectilePool)
        inFlight += c->activeSelf();
    EXPECT_EQ(inFlight, 1u);
    ASSERT_EQ(pool->returningItems().size(), 1u);
    GameObject* shot = pool->returningItems().front().get();
    // The lifetime here is the one the weapon itself scheduled, not that of the launch helper; two
    // frames of tolerance cover the frame it fired in and the one that ends it.
    EXPECT_NEAR(secondsUntilInactive(shot, 6.0), 5.0, 2 * kDt);
    EXPECT_TRUE(parked(shot));
}

// --- Auto-fire pools ---------------------------------------------------------------------------

TEST_F(Pooler, StartingAnAutoFireRunMakesItsProjectileTheStandardOneToo) {
    // Beginning with the other weapon gives the auto-fire start a standard template to replace;
    // with gunA here the replacement would go unseen.
    pool->StartPoolStandart(gunB);
    Ref<GameObject> flyingB = launch(shotB, false);

    pool->StartPoolAutoFire(gunA);
    frames(1);
    ASSERT_EQ(pool->AutoFireObjectsPooling.size(), 1u);
    EXPECT_EQ(pool->AutoFireObjectsPooling[0].get(), shotA);
    ASSERT_EQ(pool->AutoFireProjectilePools.size(), 1u);
    EXPECT_EQ(pool->AutoFireProjectilePools[0].size(), 10u);
    EXPECT_TRUE(allParkedCopiesOf(pool->AutoFireProjectilePools[0], "shotA"));
    EXPECT_EQ(pool->activeAutoFirePool(), &pool->AutoFireProjectilePools[0]);

    EXPECT_EQ(pool->GetProjectileToPool(), shotA);
    EXPECT_FALSE(flyingB) << "the previous standard projectile's copies in flight vanish";
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_TRUE(allParkedCopiesOf(pool->ProjectilePool, "shotA"));
    // Ten in the auto-fire pool and ten in the standard pool. A shared list would give 10.
    EXPECT_EQ(liveCopiesNamed("shotA"), 20u) << "the standard pool has copies of its own";

    // A weapon still asking for its old projectile is served the standard template's copies.
    GameObject* served = pool->GetPooledProjectile(shotB, false);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->name(), "shotA");

    // A second run with the same projectile joins its pool; the standard pool stays as it is.
    ObjectsPooler::Pool standard = pool->ProjectilePool;
    pool->StartPoolAutoFire(gunA);
    EXPECT_EQ(pool->AutoFireProjectilePools.size(), 1u);
    // Joining adds another full fill: 10 copies from the first run plus 10 from the second.
    EXPECT_EQ(pool->AutoFireProjectilePools[0].size(), 20u);
    EXPECT_EQ(pool->ProjectilePool, standard);
}

TEST_F(Pooler, ClearingAnAutoFirePoolRemovesItsListAndTemplateTogether) {
    // The order matters: shotA gets index 0 and shotB index 1, so clearing shotA must move shotB
    // down to 0 in both lists. If just one list shrank, templates and pools would no longer match
    // by index.
    pool->StartPoolAutoFire(gunA);
    pool->StartPoolAutoFire(gunB);
    ASSERT_EQ(pool->AutoFireObjectsPooling.size(), 2u);
    EXPECT_EQ(pool->GetPoolIndex(shotB), 1);
    GameObject* flyingA = launch(shotA, true);
    ASSERT_NE(flyingA, nullptr);
    Ref<GameObject> flyingRef = flyingA;
    ObjectsPooler::Pool poolA = pool->AutoFireProjectilePools[0];
    // The last run started was gunB's, so this standard pool holds shotB copies and clearing shotA
    // has no reason to touch it.
    ObjectsPooler::Pool standard = pool->ProjectilePool;

    pool->ClearPool(gunA, true);
    frames(1);
    ASSERT_EQ(pool->AutoFireObjectsPooling.size(), 1u);
    ASSERT_EQ(pool->AutoFireProjectilePools.size(), 1u);
    EXPECT_EQ(pool->AutoFireObjectsPooling[0].get(), shotB);
    EXPECT_TRUE(allParkedCopiesOf(pool->AutoFireProjectilePools[0], "shotB"));
    EXPECT_EQ(pool->GetPoolIndex(shotA), -1);
    EXPECT_EQ(pool->GetPoolIndex(shotB), 0);
    EXPECT_TRUE(allGone(poolA));
    EXPECT_FALSE(flyingRef) << "copies in flight go with their pool";
    // Clearing leaves no pool active although shotB's is still listed; the next auto-fire start
    // sets one again.
    EXPECT_EQ(pool->activeAutoFirePool(), nullptr);
    EXPECT_EQ(pool->ProjectilePool, standard) << "the standard pool is not touched";
    EXPECT_EQ(gunA->getComponent<game::gun>()->Pooler.get(), pool);
}

TEST_F(Pooler, ARunStartedAfterAClearedOneFillsAPoolOfItsOwnCopiesOnly) {
    // The first run's pool grows past its fill before it is cleared; the lists of cleared pools are
    // used again, and none may bring along a copy, or a dead handle, of the run before.
    pool->StartPoolAutoFire(gunA);
    // Ten launches use up the fill and three more make the pool grow, which gives the 13 checked
    // below.
    for (int i = 0; i < 13; ++i)
        ASSERT_NE(launch(shotA, true), nullptr);
    ASSERT_EQ(pool->AutoFireProjectilePools.at(0).size(), 13u);
    pool->ClearPool(gunA, true);
    frames(1);

    // The other projectile goes first and the cleared one second, so a leftover copy would show
    // either by its wrong name or by a list longer than PoolCount.
    for (GameObject* gun : {gunB, gunA}) {
        pool->StartPoolAutoFire(gun);
        const ObjectsPooler::Pool* run = pool->activeAutoFirePool();
        ASSERT_NE(run, nullptr);
        const std::string shot = gun == gunA ? "shotA" : "shotB";
        SCOPED_TRACE(shot);
        EXPECT_EQ(run->size(), size_t(pool->PoolCount));
        EXPECT_TRUE(allParkedCopiesOf(*run, shot));
    }
    EXPECT_EQ(pool->AutoFireProjectilePools.size(), 2u);
    // With the default fill this is 10 + 10 = 20; any survivor of the 13 cleared copies would
    // raise the count.
    EXPECT_EQ(liveCopiesNamed("shotA"), size_t(pool->PoolCount) + pool->ProjectilePool.size())
        << "the cleared run's copies are gone; the standard pool holds the last run's projectile";
}

// --- Hand-out and growth -----------------------------------------------------------------------

TEST_F(Pooler, AnEleventhRequestWhileTenCopiesFlyGrowsThatPool) {
    for (bool autoFire : {false, true}) {
        SCOPED_TRACE(autoFire ? "auto-fire pool" : "standard pool");
        pool->StartPool(shotA, autoFire);
        ObjectsPooler::Pool& p = autoFire ? pool->AutoFireProjectilePools.at(0) : pool->ProjectilePool;
        // A set drops duplicates, so a size of 10 proves that no copy was handed out twice while
        // in flight.
        std::set<GameObject*> handedOut;
        for (int i = 0; i < 10; ++i)
            handedOut.insert(launch(shotA, autoFire));
        EXPECT_EQ(handedOut.size(), 10u);
        EXPECT_EQ(p.size(), 10u) << "ten copies serve ten flights";

        // Asked for directly and not through launch, so the new copy can be examined before
        // anything moves or activates it.
        GameObject* eleventh = pool->GetPooledProjectile(shotA, autoFire);
        ASSERT_NE(eleventh, nullptr);
        EXPECT_FALSE(handedOut.count(eleventh));
        EXPECT_TRUE(parked(eleventh));
        EXPECT_EQ(eleventh->name(), "shotA");
        ASSERT_EQ(p.size(), 11u);
        EXPECT_EQ(p.back().get(), eleventh);
    }
}

TEST_F(Pooler, OnlyACopyInactiveWithinATinyDistanceOfTheOriginIsHandedOut) {
    // The first two offsets lie on either side of 0.00001, the distance up to which an inactive
    // copy counts as being at the origin.
    struct Case {
        float offset;
        bool available;
    } cases[] = {{0.000009f, true}, {0.000011f, false}, {3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        pool->StartPool(shotA, true);
        ObjectsPooler::Pool& p = pool->AutoFireProjectilePools.back();
        GameObject* first = p.front().get();
        first->transform().setPosition({0, c.offset, 0});
        GameObject* got = pool->GetPooledProjectile(shotA, true);
        // The moved copy is first in the list, so it is the one served if it qualifies; otherwise
        // the request passes on to another copy.
        EXPECT_EQ(got == first, c.available);
        // Without this the next start would join the old pool, whose front copy has already been
        // moved or handed out.
        pool->ClearPool(gunA, true);
    }

    // Deactivated in flight somewhere else: its lifetime return finds it inactive and leaves it there.
    pool->StartPoolStandart(gunA);
    GameObject* lost = launch(shotA, false);
    lost->setActive(false);
    frames(int(5.5 / kDt));
    EXPECT_NE(lost->transform().position(), glm::vec3(0.0f));
    // Nine launches take the other nine copies. The next request then finds only the lost one,
    // which does not qualify, so the pool grows to 11.
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(launch(shotA, false), lost);
    EXPECT_NE(pool->GetPooledProjectile(shotA, false), lost);
    EXPECT_EQ(pool->ProjectilePool.size(), 11u);
}

// --- Returns -----------------------------------------------------------------------------------

TEST_F(Pooler, AHitReturnWhileTheLaunchReturnIsPendingResetsAtTheNextFrame) {
    pool->StartPoolStandart(gunA);
    GameObject* shot = launch(shotA, false);
    // Half a second into a 5 s flight, so the launch return still has 4.5 s to run when the hit
    // return is added.
    frames(30);
    pool->ReturnPooledProjectile(shot, 0);
    EXPECT_EQ(pendingReturnsOf(shot), 2u) << "a hit return is accepted beside the launch return";
    frames(1);
    EXPECT_TRUE(parked(shot));
    EXPECT_EQ(pendingReturnsOf(shot), 1u);

    // The launch return ends at its time and only drops its entry.
    frames(int(4.6 / kDt));
    EXPECT_EQ(pendingReturnsOf(shot), 0u);
    EXPECT_TRUE(parked(shot));

    // The next launch schedules its own return as usual.
    EXPECT_EQ(launch(shotA, false), shot);
    // Nothing is pending any more, so the new lifetime request is accepted and this flight gets
    // its full 5 s.
    EXPECT_EQ(pendingReturnsOf(shot), 1u);
    EXPECT_NEAR(secondsUntilInactive(shot, 6.0), 5.0, 2 * kDt);
    EXPECT_TRUE(parked(shot));
}

TEST_F(Pooler, ALaunchBetweenAHitAndTheOlderReturnEndsAtTheOlderReturnsTime) {
    pool->StartPoolStandart(gunA);
    GameObject* shot = launch(shotA, false);
    // Time is taken from the first launch because the older return decides the end: the second
    // flight starts about 1 s later and lasts about 4 s instead of 5.
    const double launchedAt = engine.frameTime();
    frames(60);
    pool->ReturnPooledProjectile(shot, 0);
    frames(1);
    ASSERT_TRUE(parked(shot));
    EXPECT_EQ(launch(shotA, false), shot);
    EXPECT_EQ(pendingReturnsOf(shot), 1u) << "the new lifetime request is ignored: a return is pending";
    // The result is not needed, since the check below uses the first launch; a wait that ran to
    // its limit would still fail there.
    secondsUntilInactive(shot, 6.0);
    EXPECT_NEAR(engine.frameTime() - launchedAt, 5.0, 2 * kDt);
    EXPECT_TRUE(parked(shot));
}

TEST_F(Pooler, AReturnRequestForAnInactiveCopyIsIgnored) {
    pool->StartPoolStandart(gunA);
    GameObject* idle = pool->ProjectilePool.front().get();
    // Moved off the origin so that a reset would be visible; on a parked copy it would change
    // nothing.
    idle->transform().setPosition({1, 2, 3});
    const size_t routines = engine.runningRoutineCount();
    pool->ReturnPooledProjectile(idle, 0);
    pool->ReturnPooledProjectile(idle, 5);
    pool->ReturnPooledProjectile(nullptr, 0);
    EXPECT_TRUE(pool->returningItems().empty());
    // An ignored request must not start a routine either, not even one that would end without
    // effect.
    EXPECT_EQ(engine.runningRoutineCount(), routines);
    frames(2);
    EXPECT_EQ(idle->transform().position(), glm::vec3(1, 2, 3)) << "nothing reset it";
}

TEST_F(Pooler, APendingReturnKeepsItsTimeUnlessAHitAsksForNow) {
    // Both cases ask again 0.5 s into a 5 s flight. The 2 s request is ignored, so the copy leaves
    // after the remaining 4.5 s; the 0 s request ends the flight at the next frame.
    struct Case {
        float second;
        double returnsAfter; // seconds after the second request
    } cases[] = {{2.0f, 4.5}, {0.0f, kDt}};
    for (const Case& c : cases) {
        SCOPED_TRACE("second request " + std::to_string(c.second) + " s");
        pool->StartPoolStandart(gunA);
        GameObject* shot = launch(shotA, false);
        frames(30);
        pool->ReturnPooledProjectile(shot, c.second);
        EXPECT_NEAR(secondsUntilInactive(shot, 6.0), c.returnsAfter, 1.5 * kDt);
        EXPECT_TRUE(parked(shot));
        // Lets the launch return left over from the 0 s case run out, so the list can be checked
        // as empty.
        frames(int(5.0 / kDt));
        EXPECT_TRUE(pool->returningItems().empty());
    }
}

TEST_F(Pooler, AReturnStopsTheBodyAndParksTheCopyAtTheOrigin) {
    pool->StartPoolStandart(gunA);
    GameObject* shot = launch(shotA, false);
    // Position, rotation, velocity, gravity and collider are all set away from their parked
    // values, so each check after the return proves that something was put back.
    shot->transform().setPositionAndRotation({2, 3, 4}, quatFromEulerDegrees({10, 20, 30}));
    auto* body = shot->getComponent<Rigidbody>();
    auto* collider = shot->getComponent<SphereCollider>();
    body->setVelocity({1, 2, 3});
    body->useGravity = true;
    collider->setEnabled(false);
    frames(3);
    // Guards the test itself: if the body had already stopped, the zero velocity below would prove
    // nothing.
    ASSERT_NE(body->velocity(), glm::vec3(0.0f));

    pool->ReturnPooledProjectile(shot, 0);
    frames(1);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(shot->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(shot->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(shot->activeSelf());
}

TEST_F(Pooler, AReturnClearsTheHitFlagOfEveryProjectileKind) {
    // The three components each have their own hitDO, so each row supplies a function that adds
    // the component and one that returns a reference to the flag, used both to set and to read it.
    struct Kind {
        const char* name;
        std::function<void(GameObject&)> add;
        std::function<bool&(GameObject&)> hitDO;
    } kinds[] = {
        {"bullet", [](GameObject& o) { o.addComponent<game::bullet>(); },
         [](GameObject& o) -> bool& { return o.getComponent<game::bullet>()->hitDO; }},
        {"bullet_fire", [](GameObject& o) { o.addComponent<game::bullet_fire>(); },
         [](GameObject& o) -> bool& { return o.getComponent<game::bullet_fire>()->hitDO; }},
        {"bullet_light", [](GameObject& o) { o.addComponent<game::bullet_light>(); },
         [](GameObject& o) -> bool& { return o.getComponent<game::bullet_light>()->hitDO; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        GameObject* t = engine.createTemplateRoot(k.name);
        t->addComponent<Rigidbody>()->useGravity = false;
        t->addComponent<SphereCollider>()->isTrigger = true;
        k.add(*t);
        // Takes the projectile template directly, with no weapon, and each new kind replaces the
        // copies of the one before.
        pool->StartPool(t, false);
        GameObject* shot = launch(t, false);
        ASSERT_NE(shot, nullptr);
        // Set on the copy, not on the template, as a hit in flight would leave it.
        k.hitDO(*shot) = true;
        pool->ReturnPooledProjectile(shot, 0);
        frames(1);
        EXPECT_TRUE(parked(shot));
        EXPECT_FALSE(k.hitDO(*shot));
    }
}

// --- Requests that find no pool ----------------------------------------------------------------

TEST_F(Pooler, RequestsThatFindNoPoolGetNoneAndChangeNothing) {
    GameObject* plain = engine.createTemplateRoot("plain"); // carries no firing component
    GameObject* unarmed = gunTemplate("unarmed", nullptr);
    EXPECT_EQ(pool->GetObjectToPool(plain), nullptr);
    EXPECT_EQ(pool->GetObjectToPool(nullptr), nullptr);
    pool->StartPoolStandart(plain);
    pool->StartPoolStandart(unarmed);
    pool->StartPoolAutoFire(plain);
    pool->StartPoolStandart(nullptr);
    EXPECT_EQ(pool->GetProjectileToPool(), nullptr);
    EXPECT_TRUE(pool->ProjectilePool.empty());
    EXPECT_TRUE(pool->AutoFireObjectsPooling.empty());

    EXPECT_EQ(pool->GetPooledProjectile(shotA, false), nullptr) << "no pool started yet";
    EXPECT_EQ(pool->GetPooledProjectile(shotA, true), nullptr) << "no auto-fire run of it";
    EXPECT_TRUE(pool->AutoFireProjectilePools.empty());
    // Clearing a projectile that has no pool, or a weapon without a projectile, must return
    // quietly.
    pool->ClearPool(gunA, true);
    pool->ClearPool(plain, true);

    // Two runs of one projectile share a pool; the second to end finds it already cleared.
    pool->StartPoolAutoFire(gunA);
    pool->StartPoolAutoFire(gunB);
    // The lists now hold shotA with 20 copies and shotB with 10. The first clear removes shotA's
    // whole pool, and the second must not remove shotB's in its place.
    pool->StartPoolAutoFire(gunA);
    pool->ClearPool(gunA, true);
    pool->ClearPool(gunA, true);
    EXPECT_EQ(pool->GetPooledProjectile(shotA, true), nullptr);
    ASSERT_EQ(pool->AutoFireObjectsPooling.size(), 1u);
    EXPECT_EQ(pool->AutoFireObjectsPooling[0].get(), shotB);
    EXPECT_EQ(pool->AutoFireProjectilePools[0].size(), 10u);
    frames(1);
}

TEST_F(Pooler, AnEmptyPoolOrAnUnloadedTemplateYieldsNone) {
    // A fill of 0 still records the template, yet a request yields null: an empty pool does not
    // grow, even with its template loaded.
    pool->PoolCount = 0;
    pool->StartPoolStandart(gunA);
    EXPECT_EQ(pool->GetProjectileToPool(), shotA);
    EXPECT_EQ(pool->GetPooledProjectile(shotA, false), nullptr);

    // Every copy in flight and the template gone: nothing to grow from.
    pool->PoolCount = 2;
    // The other weapon is needed here, since starting gunA again would keep the empty pool and
    // ignore the new PoolCount.
    pool->StartPoolStandart(gunB);
    ASSERT_NE(launch(shotB, false), nullptr);
    ASSERT_NE(launch(shotB, false), nullptr);
    Ref<GameObject> unloaded = shotB; // the raw pointer dangles once it is gone
    engine.destroyImmediate(shotB);
    // Both copies are in flight, so the request could be met only by growing, and the dead Ref
    // shows that the template to copy is gone. The pool keeps its 2 copies.
    EXPECT_EQ(pool->GetPooledProjectile(unloaded, false), nullptr);
    EXPECT_EQ(pool->ProjectilePool.size(), 2u);
    frames(1);
}

} // namespace
