// The shipped weapon templates: how each is put together (muzzle, bodies, colliders, effects that
// remove themselves, projectiles by kind), that they are built once, and that the pistol and the
// flamethrower score on a body when fired from the pool on real Bullet physics.
#include "support/weapon_range.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/effects/particle_system.h"

#include <variant>

namespace weapon_range {
namespace {

using content::ProjectileKind;

class WeaponTemplates : public Range {
protected:
    content::WeaponCatalogue catalogue;
    std::vector<Ref<GameObject>> roots;

    void SetUp() override {
        Range::SetUp();
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded))
            << std::get<std::string>(loaded);
        catalogue = std::get<content::WeaponCatalogue>(loaded);
        roots = content::registerWeaponTemplates(engine, catalogue);
    }
    static void expectSelfRemovingEffect(const GameObject* fx, const std::string& what) {
        ASSERT_NE(fx, nullptr) << what;
        EXPECT_TRUE(fx->isTemplate()) << what;
        auto* particles = fx->getComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr) << what;
        EXPECT_EQ(particles->stopAction, StopAction::Destroy) << what;
        EXPECT_FALSE(particles->looping) << what;
    }
};

TEST_F(WeaponTemplates, EachWeaponIsAGunWithAMuzzleClearOfItsKinematicBody) {
    ASSERT_EQ(roots.size(), catalogue.weapons.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        GameObject* root = roots[i].get();
        ASSERT_NE(root, nullptr) << entry.id;
        EXPECT_TRUE(root->isTemplate());
        EXPECT_EQ(root->name(), entry.name);
        auto* g = root->getComponent<game::gun>();
        ASSERT_NE(g, nullptr) << entry.id;
        EXPECT_FLOAT_EQ(g->atkCD, entry.gun.atkCD);
        EXPECT_FLOAT_EQ(g->forceCount, entry.gun.forceCount);
        EXPECT_FLOAT_EQ(g->piancha, entry.gun.piancha);
        EXPECT_EQ(g->scoreAtk, entry.gun.scoreAtk);
        ASSERT_TRUE(g->firePoint) << entry.id;
        EXPECT_EQ(g->firePoint->gameObject().name(), "firePoint");
        EXPECT_EQ(g->firePoint->gameObject().parent(), root);

        auto* body = root->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << entry.id;
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->useGravity) << "it drops when released";
        auto* box = root->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << entry.id;
        EXPECT_FALSE(box->isTrigger);
        glm::vec3 muzzle = g->firePoint->localPosition();
        EXPECT_GT(muzzle.z, box->center.z + box->size.z / 2 + 0.02f)
            << entry.id << ": shots would start inside the gun";
        EXPECT_GT(root->childCount(), 2u) << entry.id << ": a model of several primitives";

        expectSelfRemovingEffect(g->fxFire.get(), entry.id + " fxFire");
    }
    EXPECT_EQ(catalogue.weapons[0].projectile.kind, ProjectileKind::Bullet) << "weapon 0 is the pistol";
}

TEST_F(WeaponTemplates, EachProjectileIsBuiltForItsKind) {
    for (size_t i = 0; i < roots.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        GameObject* shot = roots[i]->getComponent<game::gun>()->bullet.get();
        ASSERT_NE(shot, nullptr) << entry.id;
        EXPECT_TRUE(shot->isTemplate());
        auto* body = shot->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << entry.id;
        EXPECT_FALSE(body->useGravity) << entry.id;
        switch (entry.projectile.kind) {
        case ProjectileKind::Bullet: {
            EXPECT_TRUE(body->continuous);
            auto* b = shot->getComponent<game::bullet>();
            ASSERT_NE(b, nullptr);
            EXPECT_FLOAT_EQ(b->forceCount, entry.projectile.forceCount);
            EXPECT_FALSE(shot->getComponent<SphereCollider>()->isTrigger);
            expectSelfRemovingEffect(b->fxHit.get(), entry.id + " fxHit");
            break;
        }
        case ProjectileKind::Fire:
            EXPECT_TRUE(body->continuous);
            ASSERT_NE(shot->getComponent<game::bullet>(), nullptr) << "the push";
            ASSERT_NE(shot->getComponent<game::bullet_fire>(), nullptr);
            EXPECT_EQ(shot->getComponent<game::bullet_fire>()->scoreAtk, entry.projectile.scoreAtk);
            EXPECT_TRUE(shot->getComponent<SphereCollider>()->isTrigger);
            break;
        case ProjectileKind::Light: {
            EXPECT_TRUE(body->isKinematic);
            auto* light = shot->getComponent<game::bullet_light>();
            ASSERT_NE(light, nullptr);
            EXPECT_FLOAT_EQ(light->scaleSpeed, entry.projectile.scaleSpeed);
            EXPECT_TRUE(shot->getComponent<BoxCollider>()->isTrigger);
            EXPECT_NE(shot->findChild("hitPoint"), nullptr);
            expectSelfRemovingEffect(light->fxHit.get(), entry.id + " fxHit");
            break;
        }
        }
    }
}

TEST_F(WeaponTemplates, TemplatesAreBuiltOnceAndEffectsRemoveThemselves) {
    auto again = content::registerWeaponTemplates(engine, catalogue);
    ASSERT_EQ(again.size(), roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(again[i].get(), roots[i].get());

    begin();
    std::vector<Ref<GameObject>> effects;
    for (const auto& root : roots) {
        auto* g = root->getComponent<game::gun>();
        effects.emplace_back(engine.instantiate(*g->fxFire, {0, 1, 0}, glm::quat(1, 0, 0, 0)));
        if (auto* b = g->bullet->getComponent<game::bullet>(); b && b->fxHit)
            effects.emplace_back(engine.instantiate(*b->fxHit, {0, 1, 0}, glm::quat(1, 0, 0, 0)));
    }
    steps(2);
    for (const auto& fx : effects)
        EXPECT_TRUE(fx);
    seconds(1);
    for (const auto& fx : effects)
        EXPECT_FALSE(fx);
}

// The laser's beam has to grow to reach the body, which the physics world does not yet follow (see the
// disabled beam test with the projectiles).
TEST_F(WeaponTemplates, ThePistolAndTheFlamethrowerScoreOnABody) {
    for (size_t i = 0; i < roots.size(); ++i) {
        if (catalogue.weapons[i].projectile.kind == ProjectileKind::Light) continue;
        SCOPED_TRACE(catalogue.weapons[i].id);
        Rigidbody* part = addTarget({0, 0.9f, 2.5f});
        begin();
        int before = manager->coinCount;
        game::gun* g = place(roots[i].get(), {0, 0, 0});
        seconds(1.5);
        EXPECT_GT(manager->coinCount, before);
        engine.destroyImmediate(&g->gameObject());
        engine.destroyImmediate(&part->gameObject());
        steps(1);
    }
}

} // namespace
} // namespace weapon_range
