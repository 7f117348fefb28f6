// The three projectile-effect scripts on a bullet, fired by a gun on real Bullet physics: what each
// launch shows, what the first collision of a flight does in each variant, and what the pool's return
// leaves of the effects.
#include "engine/effects/particle_system.h"
#include "game/weapons/effects/arcane_projectile_script.h"
#include "game/weapons/effects/facet_projectile_script.h"
#include "game/weapons/effects/retro_projectile_script.h"
#include "support/weapon_range.h"

#include <functional>

namespace weapon_range {
namespace {

enum class Variant { Arcane, Facet, Retro };

std::string variantName(Variant v) {
    return v == Variant::Arcane ? "Arcane" : v == Variant::Facet ? "Facet" : "Retro";
}

game::ProjectileParticles* particlesOf(GameObject& projectile) {
    if (auto* s = projectile.getComponent<game::ArcaneProjectileScript>()) return &s->particles;
    if (auto* s = projectile.getComponent<game::FacetProjectileScript>()) return &s->particles;
    if (auto* s = projectile.getComponent<game::RetroProjectileScript>()) return &s->particles;
    return nullptr;
}

// Remembers the rotation each impact copy was made with.
class ImpactMark final : public Component {
    ENGINE_COMPONENT(ImpactMark)
public:
    static inline std::vector<glm::quat> rotations;
    void awake() override { rotations.push_back(transform().rotation()); }
};

class EffectScripts : public Range, public ::testing::WithParamInterface<Variant> {
protected:
    GameObject* muzzle = nullptr;
    GameObject* trail = nullptr;

    void SetUp() override {
        Range::SetUp();
        ImpactMark::rotations.clear();
    }

    // A looping glow with two trails under it: "Trail" is listed in trailParticles, "Sparks Trail" is
    // not, so only the trail clean-up of the facet and retro variants lets it go.
    GameObject* bodyTemplate() {
        GameObject* orb = engine.createTemplateRoot("Orb");
        orb->addComponent<ParticleSystem>()->simulationSpace = SimulationSpace::Local;
        trail = engine.createObject("Trail", orb);
        trail->addComponent<ParticleSystem>()->simulationSpace = SimulationSpace::World;
        engine.createObject("Sparks Trail", orb)->addComponent<ParticleSystem>();
        return orb;
    }

    GameObject* shotTemplate(Variant v, float force = 20) {
        GameObject* shot = bulletTemplate(force);
        game::ProjectileParticles* p = nullptr;
        switch (v) {
        case Variant::Arcane: {
            auto* s = shot->addComponent<game::ArcaneProjectileScript>();
            s->impactNormal = {0, 0, -1};
            p = &s->particles;
            break;
        }
        case Variant::Facet:
            p = &shot->addComponent<game::FacetProjectileScript>()->particles;
            break;
        case Variant::Retro: {
            auto* s = shot->addComponent<game::RetroProjectileScript>();
            s->impactNormal = {0, 0, -1};
            p = &s->particles;
            break;
        }
        }
        p->projectileParticle = bodyTemplate();
        muzzle = markTemplate("flash");
        p->muzzleParticle = muzzle;
        GameObject* impact = engine.createTemplateRoot("impact");
        impact->addComponent<ImpactMark>();
        p->impactParticle = impact;
        p->trailParticles = {trail};
        return shot;
    }

    int rootsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& root : engine.sceneRoots())
            if (root && !root->isDestroyPending() && root->name() == name) ++n;
        return n;
    }

    // Fires until the first copy has made its first collision, and returns that copy.
    GameObject* fireUntilCollided(game::gun* g, int maxSteps = 120) {
        GameObject* copy = nullptr;
        for (int i = 0; i < maxSteps; ++i) {
            steps(1);
            if (!copy) copy = firstActiveCopy();
            if (copy && particlesOf(*copy)->hasCollided) break;
            if (copy && manager->coinCount > 0) break;
        }
        (void)g;
        return copy;
    }
};

// A hit on the body pays the gun's score once, drops the projectile's effects and sends it back: at the
// next frame for arcane and retro; the facet's 2 s request meets the launch's pending 5 s return, which
// keeps its time.
TEST_P(EffectScripts, ABodyHitPaysOnceAndTheCopyGoesBackAsItsVariantSays) {
    const Variant v = GetParam();
    addTarget({0, 0.6f, 3});
    begin();
    game::gun* g = place(gunTemplate(shotTemplate(v), 100, 20), {0, 0.6f, 0});
    g->scoreAtk = 12;
    GameObject* copy = fireUntilCollided(g);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(manager->coinCount, 12);
    EXPECT_FALSE(copy->getComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(copy->getComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(copy->getComponent<game::bullet>()->hitDO) << "the script keeps the account, not the bullet";
    EXPECT_EQ(particlesOf(*copy)->hasCollided, v != Variant::Facet);
    steps(1);
    if (v == Variant::Facet) {
        EXPECT_TRUE(copy->activeSelf());
        seconds(5.0 - engine.time() - 0.1);
        EXPECT_TRUE(copy->activeSelf()) << "the 2 s return is not the one that counts";
        seconds(0.2);
    }
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->childCount(), 0u) << "a body hit destroys every child";
    steps(30);
    EXPECT_EQ(manager->coinCount, 12);
}

// The first collision of a flight, whatever it is with, ends the flight's scoring: the floor first means
// no coins, even when the copy then rolls into the body.
TEST_P(EffectScripts, AFirstContactWithTheFloorEndsTheFlightWithoutCoins) {
    const Variant v = GetParam();
    addTarget({0, 0.25f, 2.5f}, {0.6f, 0.5f, 0.4f}, false);
    addAimPoint({0, -0.5f, 1.2f}); // into the floor, short of the body
    begin();
    game::gun* g = place(gunTemplate(shotTemplate(v, 6), 100, 6), {0, 0.6f, 0});
    GameObject* copy = fireUntilCollided(g);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(particlesOf(*copy)->hasCollided);
    steps(1);
    EXPECT_EQ(copy->activeSelf(), v == Variant::Facet)
        << "arcane and retro go back at once; a facet flies on, spent, until its lifetime return";
    seconds(1.0);
    EXPECT_EQ(manager->coinCount, 0);
    seconds(4.5);
    EXPECT_FALSE(copy->activeSelf());
}

// The impact stands on impactNormal for arcane and retro, on the direction of the hit's position from
// the world's origin for the facet.
TEST_P(EffectScripts, TheImpactIsTurnedAsTheVariantSays) {
    const Variant v = GetParam();
    addTarget({0, 0.6f, 3});
    begin();
    place(gunTemplate(shotTemplate(v), 100, 20), {0, 0.6f, 0});
    GameObject* copy = nullptr;
    glm::vec3 hitAt{0};
    for (int i = 0; i < 120 && ImpactMark::rotations.empty(); ++i) {
        if (GameObject* c = firstActiveCopy()) {
            copy = c;
            hitAt = c->transform().position();
        }
        steps(1);
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(ImpactMark::rotations.size(), 1u);
    glm::vec3 up = ImpactMark::rotations[0] * glm::vec3(0, 1, 0);
    glm::vec3 expected = v == Variant::Facet ? glm::normalize(hitAt) : glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::dot(up, expected), 1.0f, 0.02f) << up.x << " " << up.y << " " << up.z;
}

// At the hit the listed trail, looked up by the body's name, is let go of in the world and destroyed
// 3 s later; the facet and retro variants let every other "Trail" system go too, for 2 s. The arcane
// variant takes its body at once. The copy's first launch is started twice, so it carries two bodies of
// one name, and the lookup finds the first.
TEST_P(EffectScripts, TrailsAreLetGoOfAtTheHitAndFadeWhereTheyAre) {
    const Variant v = GetParam();
    const bool cleansUp = v != Variant::Arcane;
    GameObject* wall = engine.createObject("Wall");
    wall->transform().setPosition({0, 0.6f, 3});
    wall->addComponent<BoxCollider>()->size = {2, 2, 0.2f};
    addAimPoint({0, 0.6f, 3});
    begin();
    game::gun* g = place(gunTemplate(shotTemplate(v), 100, 20), {0, 0.6f, 0});
    GameObject* copy = fireUntilCollided(g);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(particlesOf(*copy)->hasCollided);
    EXPECT_EQ(rootsNamed("Trail"), cleansUp ? 2 : 1);
    EXPECT_EQ(rootsNamed("Sparks Trail"), cleansUp ? 2 : 0);
    seconds(2.05);
    EXPECT_EQ(rootsNamed("Sparks Trail"), 0);
    EXPECT_EQ(rootsNamed("Trail"), 1) << "the listed one lasts 3 s";
    seconds(1.0);
    EXPECT_EQ(rootsNamed("Trail"), 0);
}

// A first collision with an object tagged "Destructible" destroys it.
TEST_P(EffectScripts, AFirstHitOnADestructibleObjectDestroysIt) {
    const Variant v = GetParam();
    GameObject* crate = engine.createObject("Crate");
    crate->setTag("Destructible");
    crate->transform().setPosition({0, 0.6f, 2});
    crate->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    addAimPoint({0, 0.6f, 2});
    begin();
    Ref<GameObject> held(crate);
    place(gunTemplate(shotTemplate(v), 100, 20), {0, 0.6f, 0});
    for (int i = 0; i < 120 && held; ++i)
        steps(1);
    EXPECT_FALSE(held) << variantName(v);
    EXPECT_EQ(manager->coinCount, 0);
}

// The muzzle flash belongs to the copy: relaunched while its last flash lives (1.5 s), it shows none.
// The pool's return drops the arcane and facet effects under the copy; a retro copy keeps them until
// their own time is up.
TEST_P(EffectScripts, AFlashIsSkippedWhileTheCopysLastOneLivesAndTheReturnDropsEffectsAsTheVariantSays) {
    const Variant v = GetParam();
    GameObject* wall = engine.createObject("Wall");
    wall->transform().setPosition({0, 0.6f, 1.5f});
    wall->addComponent<BoxCollider>()->size = {2, 2, 0.2f};
    addAimPoint({0, 0.6f, 1.5f});
    pool->PoolCount = 1;
    begin();
    place(gunTemplate(shotTemplate(v), 0.7f, 20), {0, 0.6f, 0});
    steps(1);
    GameObject* copy = firstActiveCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(pool->ProjectilePool.size(), 1u);
    EXPECT_EQ(SpawnMark::spawned.size(), 1u) << "one flash, though the fresh copy starts twice";

    seconds(0.6);
    if (v != Variant::Facet) {
        ASSERT_FALSE(copy->activeSelf()) << "back from the wall";
        EXPECT_EQ(copy->childCount(), v == Variant::Retro ? 2u : 0u)
            << "a retro copy keeps both bodies of its doubly started launch";
    }
    seconds(0.8 - 0.6 + 0.05); // the second launch, at 0.7 s
    if (v == Variant::Facet) {
        // Spent on the wall, the first copy flies until its 5 s return: the pool makes a second copy,
        // and that one has no flash of its own yet.
        EXPECT_EQ(pool->ProjectilePool.size(), 2u);
        EXPECT_EQ(SpawnMark::spawned.size(), 2u);
        return;
    }
    EXPECT_EQ(SpawnMark::spawned.size(), 1u) << "the first flash still lives";
    seconds(1.45 - engine.time() + 0.05); // the third, at 1.4 s
    EXPECT_EQ(SpawnMark::spawned.size(), 1u);
    seconds(2.15 - engine.time() + 0.05); // the fourth, at 2.1 s: the first flash is gone
    EXPECT_EQ(SpawnMark::spawned.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Variants, EffectScripts,
                         ::testing::Values(Variant::Arcane, Variant::Facet, Variant::Retro),
                         [](const auto& p) { return variantName(p.param); });

} // namespace
} // namespace weapon_range
