// The tank and its marker on real Bullet physics: a whole visit (in past the stop line, the turret turned
// to the aim point, every shot a pooled shell with a camera shake, out and gone behind the spawn point),
// the world-x lines and the shot count taken as they stand, the marker that calls in one tank at a time,
// and a tank that lacks its aim point, its turret or a projectile.
#include "support/weapon_range.h"

#include "engine/core/log.h"
#include "game/weapons/atk_tank.h"
#include "game/weapons/atk_tank_gun.h"
#include "game/weapons/helpers/camera_jump.h"

#include <algorithm>

namespace weapon_range {
namespace {

// Facing +x, the way the battle scene's tanks come in.
const glm::quat kFacingPlusX = quatFromEulerDegrees({0, 90, 0});

class Tank : public Range {
protected:
    game::cameraJump* camera = nullptr;
    GameObject* shell = nullptr;

    void SetUp() override {
        Range::SetUp();
        GameObject* cam = engine.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 2, 6});
        camera = cam->addComponent<game::cameraJump>();
        camera->jumpLength = 0.2f;
        addTarget({0, 0.8f, 0})->gameObject().findChild("playerPoint")->setName("playerPoint (1)");
        shell = bulletTemplate(20, 0.05f, 0.2f);
    }

    // A tank as the content builds it: a hull on a kinematic body, the turret "head" with the muzzle
    // on its forward axis.
    GameObject* tankTemplate(float speed, float posXstop, float atkCD, int atkNumMax, bool turret = true) {
        GameObject* t = engine.createTemplateRoot("atkTank");
        t->setTag("atkTank");
        auto* body = t->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        t->addComponent<BoxCollider>()->size = {1.2f, 0.6f, 1.6f};
        GameObject* head = engine.createObject(turret ? "head" : "turret", t);
        head->transform().setLocalPosition({0, 0.8f, 0});
        GameObject* muzzle = engine.createObject("firePoint", head);
        muzzle->transform().setLocalPosition({0, 0, 1.2f});
        auto* tank = t->addComponent<game::atkTank>();
        tank->speed = speed;
        tank->posXstop = posXstop;
        tank->atkCD = atkCD;
        tank->atkNumMax = atkNumMax;
        tank->firePoint = &muzzle->transform();
        tank->bullet = shell;
        tank->forceCount = 20;
        tank->scoreAtk = 30;
        return t;
    }

    // Spawns the tank as its marker does: the standard pool prepared for its shell.
    game::atkTank* spawn(GameObject* tankTemplateRoot, glm::vec3 at, glm::quat facing = kFacingPlusX,
                         bool withPool = true) {
        GameObject* copy = engine.instantiate(*tankTemplateRoot, at, facing);
        if (withPool) pool->StartPoolStandart(copy);
        return copy->getComponent<game::atkTank>();
    }

    // What one step of the visit showed.
    struct Step {
        double time = 0;
        float x = 0;
        bool alive = false;
        bool attacking = false;
        int launches = 0;          // pooled copies that went into flight this step
        bool shakeStarted = false; // the camera began to shake this step
    };
    // Shakes are shorter than the tank's cooldown here, so each start shows as the camera going from
    // still to shaking.
    std::vector<Step> record(Ref<game::atkTank> tank, double seconds) {
        std::vector<Step> out;
        std::vector<bool> wasActive;
        bool wasShaking = camera->shaking();
        for (int i = 0; i < int(seconds / dt + 0.5); ++i) {
            steps(1);
            Step s;
            s.time = engine.fixedTime();
            s.alive = bool(tank);
            if (tank) {
                s.x = tank->transform().position().x;
                s.attacking = tank->attacking();
            }
            wasActive.resize(pool->ProjectilePool.size(), false);
            for (size_t k = 0; k < pool->ProjectilePool.size(); ++k) {
                const bool active = pool->ProjectilePool[k] && pool->ProjectilePool[k]->activeSelf();
                if (active && !wasActive[k]) ++s.launches;
                wasActive[k] = active;
            }
            s.shakeStarted = camera->shaking() && !wasShaking;
            wasShaking = camera->shaking();
            out.push_back(s);
        }
        return out;
    }
    static int count(const std::vector<Step>& visit, bool Step::*flag) {
        return int(std::count_if(visit.begin(), visit.end(), [flag](const Step& s) { return s.*flag; }));
    }
    static int launches(const std::vector<Step>& visit) {
        int n = 0;
        for (const Step& s : visit)
            n += s.launches;
        return n;
    }
};

TEST_F(Tank, AVisitDrivesInFiresEveryShotWithAShakeAndLeavesBehindItsSpawnPoint) {
    begin();
    Ref<game::atkTank> tank = spawn(tankTemplate(3, -2, 0.5f, 4), {-6, 0, 0});
    const int before = manager->coinCount;
    std::vector<Step> visit = record(tank, 12);

    // In: x grows until the first step past the stop line, where the tank stands.
    auto stop = std::find_if(visit.begin(), visit.end(), [](const Step& s) { return s.attacking; });
    ASSERT_NE(stop, visit.end());
    EXPECT_GT(stop->x, -2.0f);
    EXPECT_LE(std::prev(stop)->x, -2.0f);
    for (auto s = visit.begin(); s + 1 != stop; ++s)
        EXPECT_LT(s->x, (s + 1)->x);

    // Every shot: one shell in flight and a shake starting with it, the first one cooldown after the
    // stop and the next ones a cooldown apart.
    std::vector<double> shots;
    for (const Step& s : visit) {
        EXPECT_LE(s.launches, 1);
        EXPECT_EQ(s.launches == 1, s.shakeStarted) << "at " << s.time;
        if (s.launches) shots.push_back(s.time);
    }
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(count(visit, &Step::shakeStarted), 4);
    EXPECT_NEAR(shots[0] - stop->time, 0.5, dt + 1e-9);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, dt + 1e-9);
    EXPECT_EQ(manager->coinCount - before, 4 * 30) << "the turret aims every shell at the target";

    // Out: backing away from the last shot on, gone at the first step behind x = -6.
    auto last =
        std::find_if(visit.begin(), visit.end(), [&](const Step& s) { return s.time == shots.back(); });
    auto gone = std::find_if(visit.begin(), visit.end(), [](const Step& s) { return !s.alive; });
    ASSERT_NE(gone, visit.end());
    for (auto s = last + 1; s + 1 != gone; ++s) {
        EXPECT_FALSE(s->attacking);
        EXPECT_GT(s->x, (s + 1)->x);
        EXPECT_GE((s + 1)->x, -6.0f) << "still in front of its spawn point";
    }
    EXPECT_LT(gone->time - visit.front().time, 12.0);
}

// The stop and the exit are world-x lines and the shot count is compared for equality, as they stand:
// x equal to the stop line drives on; a tank that never counts up to atkNumMax stays; one whose forward
// lowers its x is gone at its first step; one whose forward leaves x alone drives on forever.
TEST_F(Tank, TheLinesAreWorldXAndTheShotCountMustBeMetExactly) {
    begin();
    // The x after each of the first steps, to put the stop line exactly on one of them.
    std::vector<float> xs;
    {
        Ref<game::atkTank> dry = spawn(tankTemplate(3, 100, 0.5f, 1), {-6, 0, 0});
        for (int i = 0; i < 5; ++i) {
            steps(1);
            xs.push_back(dry->transform().position().x);
        }
        engine.destroyImmediate(&dry->gameObject());
    }
    Ref<game::atkTank> onTheLine = spawn(tankTemplate(3, xs[2], 0.5f, 1), {-6, 0, 0});
    steps(3);
    EXPECT_EQ(onTheLine->transform().position().x, xs[2]);
    EXPECT_FALSE(onTheLine->attacking()) << "x equal to the stop line is not past it";
    steps(1);
    EXPECT_TRUE(onTheLine->attacking());
    engine.destroyImmediate(&onTheLine->gameObject());

    Ref<game::atkTank> endless = spawn(tankTemplate(3, -5, 0.2f, 0), {-6, 0, 0});
    seconds(4);
    ASSERT_TRUE(endless);
    EXPECT_TRUE(endless->attacking());
    EXPECT_GT(endless->shotsFired(), 10) << "it keeps firing and never turns back";
    engine.destroyImmediate(&endless->gameObject());

    Ref<game::atkTank> backwards =
        spawn(tankTemplate(3, -2, 0.5f, 1), {-6, 0, 0}, quatFromEulerDegrees({0, -90, 0}));
    steps(1);
    EXPECT_FALSE(backwards) << "its x fell below its spawn x at once";

    Ref<game::atkTank> sideways = spawn(tankTemplate(3, -2, 0.5f, 1), {-6, 0, 0}, glm::quat(1, 0, 0, 0));
    seconds(3);
    ASSERT_TRUE(sideways);
    EXPECT_FALSE(sideways->attacking());
    EXPECT_NEAR(sideways->transform().position().z, 9.0f, 0.1f);
}

// The marker calls in a tank at the spawn point and prepares the standard pool for its shell; while
// that tank is there a second marker calls in nothing and leaves the pool alone, and the tank fires
// whatever the pool holds by then. Lifting the finger removes a marker at once.
TEST_F(Tank, TheMarkerCallsInOneTankAtATime) {
    GameObject* tankRoot = tankTemplate(3, -2, 0.5f, 3);
    engine.resources().registerTemplate("atkTank", [tankRoot](Engine&) { return tankRoot; });
    GameObject* point = engine.createObject("tankPoint");
    point->setTag("tankPoint");
    point->transform().setPositionAndRotation({-6, 0, 0.5f}, kFacingPlusX);
    GameObject* marker = engine.createTemplateRoot("marker");
    marker->addComponent<game::atkTankGun>()->Pooler = pool;
    begin();

    Ref<GameObject> first(engine.instantiate(*marker, {1, 0, 2}, glm::quat(1, 0, 0, 0)));
    steps(1);
    std::vector<GameObject*> tanks = engine.findAllWithTag("atkTank");
    ASSERT_EQ(tanks.size(), 1u);
    EXPECT_NEAR(glm::distance(tanks[0]->transform().position(), glm::vec3(-6, 0, 0.5f)), 0.0f, 0.06f);
    EXPECT_GT(glm::dot(tanks[0]->transform().forward(), glm::vec3(1, 0, 0)), 0.9999f);
    EXPECT_EQ(pool->GetProjectileToPool(), shell);
    EXPECT_EQ(tanks[0]->getComponent<game::atkTank>()->Pooler.get(), pool);
    first->sendMessage("mouseUp", Ref<GameObject>());
    steps(1);
    EXPECT_FALSE(first) << "gone with the finger";
    ASSERT_EQ(engine.findAllWithTag("atkTank").size(), 1u) << "the tank carries on";

    // Another weapon switches the pool; a second marker changes nothing while the tank is there.
    GameObject* other = bulletTemplate(5);
    pool->StartPoolStandart(gunTemplate(other, 100));
    Ref<GameObject> second(engine.instantiate(*marker, {1, 0, 2}, glm::quat(1, 0, 0, 0)));
    steps(1);
    EXPECT_EQ(engine.findAllWithTag("atkTank").size(), 1u);
    EXPECT_EQ(pool->GetProjectileToPool(), other);

    Ref<game::atkTank> tank(tanks[0]->getComponent<game::atkTank>());
    std::vector<Step> visit = record(tank, 3);
    EXPECT_GT(launches(visit), 0) << "the tank fired the other weapon's projectiles, all the pool holds";
    EXPECT_EQ(launches(visit), count(visit, &Step::shakeStarted));
}

// Without its aim point or its turret the tank says so once and makes its visit without aiming; without
// a projectile to take, each shot is only its flash and its shake, and the visit still ends.
TEST_F(Tank, ATankThatLacksWhatItNeedsWarnsOnceAndStillMakesItsVisit) {
    struct Case {
        const char* what;
        bool aimPoint, turret, pooled, shell;
        int shells; // launched in the visit
        const char* warning;
    };
    for (Case c : {Case{"no aim point", false, true, true, true, 3, "playerPoint (1)"},
                   Case{"no turret", true, false, true, true, 3, "head"},
                   Case{"no pool", true, true, false, true, 0, nullptr},
                   Case{"no projectile", true, true, true, false, 0, nullptr}}) {
        SCOPED_TRACE(c.what);
        GameObject* aim = engine.find("playerPoint (1)");
        if (!c.aimPoint && aim) aim->setName("elsewhere");
        if (c.aimPoint && !aim) engine.find("elsewhere")->setName("playerPoint (1)");
        begin();
        GameObject* root = tankTemplate(3, -2, 0.5f, 3, c.turret);
        if (!c.shell) root->getComponent<game::atkTank>()->bullet = nullptr;
        log::Capture lines;
        Ref<game::atkTank> tank = spawn(root, {-6, 0, 0}, kFacingPlusX, c.pooled);
        std::vector<Step> visit = record(tank, 10);
        EXPECT_EQ(launches(visit), c.shells);
        EXPECT_EQ(count(visit, &Step::shakeStarted), 3);
        EXPECT_FALSE(visit.back().alive) << "it left";
        int warnings = 0;
        for (const std::string& line : lines.lines)
            warnings += line.rfind("warning:", 0) == 0 && line.find("atkTank") != std::string::npos;
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(lines.contains(c.warning));
        }
    }
}

TEST_F(Tank, FlamesAndBeamsFlyHalfASecondAndBulletsFive) {
    struct Case {
        const char* kind;
        float lifetime;
    };
    for (Case c : {Case{"bullet", 5.0f}, Case{"fire", 0.5f}, Case{"light", 0.5f}, Case{"none", 0.0f}}) {
        GameObject* shot = engine.createTemplateRoot(c.kind);
        if (std::string(c.kind) == "bullet") shot->addComponent<game::bullet>();
        if (std::string(c.kind) == "fire") shot->addComponent<game::bullet_fire>();
        if (std::string(c.kind) == "light") shot->addComponent<game::bullet_light>();
        EXPECT_FLOAT_EQ(game::atkTank::lifetimeOf(*shot), c.lifetime) << c.kind;
    }
}

} // namespace
} // namespace weapon_range
