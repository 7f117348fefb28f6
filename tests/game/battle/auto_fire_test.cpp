// Auto-fire runs on real Bullet physics: the battle manager puts a copy of a weapon on the first free
// spot, where it fires by itself from a pool of its own; at the run's end the spot is free again, the
// copy is gone and so is every projectile of its pool, those in flight too. Two runs that fire one
// projectile template share a pool: the one left running after the other cleared it skips its shots.
#include "support/weapon_range.h"

#include "game/battle/auto_fire_cd.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/prop.h"

#include <algorithm>

namespace weapon_range {
namespace {

class AutoFire : public Range {
protected:
    std::vector<GameObject*> spots;

    void SetUp() override {
        Range::SetUp();
        for (glm::vec3 at : {glm::vec3{-1, 0, 3}, glm::vec3{1, 0, 3}, glm::vec3{0, 0, 4}}) {
            GameObject* spot = engine.createObject("autoFirePoint" + std::to_string(spots.size()));
            spot->transform().setPosition(at);
            spots.push_back(spot);
            manager->autoFirePoint.emplace_back(&spot->transform());
        }
        manager->autoFireCD = 2;
    }

    // A weapon that can auto-fire: the test range's gun with the run's timer.
    GameObject* autoGun(GameObject* projectile, float atkCD = 0.2f) {
        GameObject* t = gunTemplate(projectile, atkCD, 40);
        t->addComponent<game::autoFireCD>();
        return t;
    }

    // A bow or a prop launcher of the same shape, throwing `projectile`.
    template <class Launcher> GameObject* autoLauncher(GameObject* projectile) {
        GameObject* t = engine.createTemplateRoot("launcher");
        t->addComponent<Rigidbody>()->isKinematic = true;
        t->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.2f};
        GameObject* muzzle = engine.createObject("firePoint", t);
        muzzle->transform().setLocalPosition({0, 0, 0.3f});
        auto* l = t->addComponent<Launcher>();
        l->atkCD = 0.2f;
        l->bullet = projectile;
        l->firePoint = &muzzle->transform();
        l->forceCount = 40;
        t->addComponent<game::autoFireCD>();
        return t;
    }

    GameObject* arrowTemplate() {
        GameObject* t = engine.createTemplateRoot("arrow");
        auto* body = t->addComponent<Rigidbody>();
        body->mass = 0.05f;
        body->useGravity = false;
        body->continuous = true;
        t->addComponent<SphereCollider>()->radius = 0.03f;
        t->addComponent<game::arrow>();
        return t;
    }

    std::vector<game::autoFireCD*> runs() { return engine.findObjectsOfType<game::autoFireCD>(); }

    game::autoFireCD* runOn(const GameObject* spot) {
        for (game::autoFireCD* run : runs())
            if (run->autoFirePoint.get() == spot) return run;
        return nullptr;
    }

    int activeIn(const game::ObjectsPooler::Pool& p) const {
        return int(std::count_if(p.begin(), p.end(), [](const auto& c) { return c && c->activeSelf(); }));
    }
};

TEST_F(AutoFire, RunsTakeTheFirstFreeSpotInArrayOrder) {
    GameObject* gunRoot = autoGun(bulletTemplate(40));
    manager->atkObj = {gunRoot};
    manager->autoFireCD = 0.1f;
    begin();
    struct Case {
        std::vector<int> takenBefore;
        int expected;
    };
    const Case cases[] = {{{}, 0}, {{0}, 1}, {{1}, 0}, {{0, 1}, 2}, {{0, 2}, 1}, {{1, 2}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spot " << c.expected);
        for (int taken : c.takenBefore)
            spots[size_t(taken)]->setActive(false);
        manager->btnAutoFire(0);

        game::autoFireCD* run = runOn(spots[size_t(c.expected)]);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(runs().size(), 1u);
        EXPECT_FALSE(spots[size_t(c.expected)]->activeSelf()) << "the run holds its spot";
        EXPECT_EQ(run->gameObject().transform().position(),
                  spots[size_t(c.expected)]->transform().position());
        EXPECT_EQ(run->ObjectToPool.get(), &run->gameObject());
        EXPECT_EQ(run->Pooler.get(), pool);
        EXPECT_FLOAT_EQ(run->autoCD, 0.1f);
        EXPECT_TRUE(run->gameObject().getComponent<game::gun>()->AutoFire);

        seconds(0.3); // the run ends
        EXPECT_TRUE(runs().empty());
        for (GameObject* spot : spots)
            spot->setActive(true);
    }
}

TEST_F(AutoFire, WithEverySpotTakenARequestPlacesNothing) {
    GameObject* shot[4] = {bulletTemplate(40), bulletTemplate(40), bulletTemplate(40), bulletTemplate(40)};
    manager->atkObj = {autoGun(shot[0]), autoGun(shot[1]), autoGun(shot[2]), autoGun(shot[3])};
    begin();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(manager->IsAutoFirePointAvailable()) << i;
        manager->btnAutoFire(i);
        EXPECT_EQ(manager->openDO, i < 2) << "whether a spot is left after run " << i;
    }
    EXPECT_FALSE(manager->IsAutoFirePointAvailable());
    const size_t guns = engine.findObjectsOfType<game::gun>(true).size();
    const size_t bullets = engine.findObjectsOfType<game::bullet>(true).size();

    manager->btnAutoFire(3);
    EXPECT_EQ(runs().size(), 3u);
    EXPECT_EQ(pool->GetPoolIndex(shot[3]), -1) << "no pool is prepared for the refused weapon";
    EXPECT_EQ(pool->AutoFireProjectilePools.size(), 3u);
    EXPECT_EQ(engine.findObjectsOfType<game::gun>(true).size(), guns) << "no copy was made";
    EXPECT_EQ(engine.findObjectsOfType<game::bullet>(true).size(), bullets) << "nor any projectile";
    EXPECT_FALSE(manager->openDO);
}

// Asked again while its run lasts, a weapon gets no second run, however it is asked (a button rebuilt
// during the run asks afresh); once the run is over it can run again.
TEST_F(AutoFire, AWeaponHasOneRunAtATime) {
    manager->atkObj = {autoGun(bulletTemplate(40)), autoGun(bulletTemplate(40))};
    begin();
    manager->btnAutoFire(0);
    const double began = engine.time();
    seconds(0.5);
    manager->btnAutoFire(0);
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(spots[1]->activeSelf()) << "the second spot stays free";
    ASSERT_TRUE(manager->autoFireRunStart(0));
    EXPECT_DOUBLE_EQ(*manager->autoFireRunStart(0), began);
    EXPECT_FALSE(manager->autoFireRunStart(1));

    manager->btnAutoFire(1);
    EXPECT_EQ(runs().size(), 2u) << "another weapon runs beside it";
    seconds(1.7); // weapon 0's run is over, weapon 1's lasts
    EXPECT_FALSE(manager->autoFireRunStart(0));
    manager->btnAutoFire(0);
    EXPECT_EQ(runs().size(), 2u) << "its run over, the weapon runs again";
    EXPECT_TRUE(manager->autoFireRunStart(0));
}

TEST_F(AutoFire, GunsBowsAndPropLaunchersFireByThemselvesFromTheirRunsPoolAndScore) {
    addTarget({0, 0.6f, 0});
    struct Case {
        const char* launcher;
        GameObject* weapon;
        GameObject* projectile;
    };
    GameObject* bullet = bulletTemplate(40);
    GameObject* arrow = arrowTemplate();
    GameObject* thrown = arrowTemplate();
    const Case cases[] = {{"gun", autoGun(bullet), bullet},
                          {"bow", autoLauncher<game::bow>(arrow), arrow},
                          {"prop", autoLauncher<game::prop>(thrown), thrown}};
    for (const Case& c : cases)
        manager->atkObj.emplace_back(c.weapon);
    begin();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].launcher);
        const int before = manager->coinCount;
        manager->btnAutoFire(int(i));
        const int k = pool->GetPoolIndex(cases[i].projectile);
        ASSERT_GE(k, 0);
        const game::ObjectsPooler::Pool& own = pool->AutoFireProjectilePools[size_t(k)];
        ASSERT_EQ(own.size(), 10u);
        // The standard pool took the same template; a shot from it would show as none of these.
        steps(3);
        EXPECT_GE(activeIn(own), 1) << "the copy fires from its run's pool";
        seconds(1.5);
        EXPECT_GT(manager->coinCount, before) << "its shots reach the target";
    }
}

TEST_F(AutoFire, AtTheRunsEndItsProjectilesVanishWithItsPoolAndTheCopyAndSpotAreFreed) {
    // No aim point: the gun fires straight along +z, away from everything, so its shots stay in flight.
    GameObject* shot = bulletTemplate(40);
    manager->atkObj = {autoGun(shot, 0.1f)};
    manager->autoFireCD = 1;
    begin();
    manager->btnAutoFire(0);
    game::autoFireCD* run = runOn(spots[0]);
    ASSERT_NE(run, nullptr);
    Ref<GameObject> copy(&run->gameObject());
    const game::ObjectsPooler::Pool copies = pool->AutoFireProjectilePools.at(0); // refs, read after the end

    seconds(0.9);
    EXPECT_FALSE(spots[0]->activeSelf());
    EXPECT_GE(activeIn(copies), 5) << "shots in flight when the run ends";
    seconds(0.2);
    EXPECT_TRUE(spots[0]->activeSelf()) << "the spot is free again";
    EXPECT_FALSE(copy) << "the weapon copy is gone";
    EXPECT_TRUE(pool->AutoFireProjectilePools.empty());
    EXPECT_TRUE(pool->AutoFireObjectsPooling.empty());
    for (const auto& c : copies)
        EXPECT_FALSE(c) << "every projectile of the run went with its pool";
    // The standard pool of the same template was never the run's to clear.
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);
    EXPECT_TRUE(manager->IsAutoFirePointAvailable());
}

TEST_F(AutoFire, ARunWhosePoolAnotherRunClearedSkipsItsShotsAndStillEnds) {
    // Two weapons of one projectile template: their runs share one auto-fire pool.
    GameObject* shot = bulletTemplate(40);
    manager->atkObj = {autoGun(shot, 0.1f), autoGun(shot, 0.1f)};
    begin();
    manager->autoFireCD = 0.5f;
    manager->btnAutoFire(0);
    manager->autoFireCD = 2;
    manager->btnAutoFire(1);
    ASSERT_EQ(pool->AutoFireProjectilePools.size(), 1u);
    EXPECT_EQ(pool->AutoFireProjectilePools[0].size(), 20u) << "the second run adds its copies to the pool";
    game::autoFireCD* survivor = runOn(spots[1]);
    ASSERT_NE(survivor, nullptr);
    Ref<GameObject> survivorCopy(&survivor->gameObject());

    seconds(0.6); // the first run ends and clears the shared pool
    EXPECT_TRUE(spots[0]->activeSelf());
    EXPECT_TRUE(pool->AutoFireProjectilePools.empty());
    ASSERT_TRUE(survivorCopy);
    // Nothing but the two runs would fire these, and the standard pool's copies are not theirs.
    auto flying = [&] {
        int n = 0;
        for (game::bullet* b : engine.findObjectsOfType<game::bullet>())
            n += b->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(flying(), 0);
    seconds(0.8);
    EXPECT_TRUE(survivorCopy) << "the survivor keeps standing on its spot";
    EXPECT_EQ(flying(), 0) << "and fires nothing more";
    EXPECT_EQ(pool->ProjectilePool.size(), 10u);

    seconds(0.6); // the survivor's end finds no pool to clear
    EXPECT_FALSE(survivorCopy);
    EXPECT_TRUE(spots[1]->activeSelf());
    EXPECT_TRUE(pool->AutoFireObjectsPooling.empty());
}

} // namespace
} // namespace weapon_range
