// The shipped knives: how a knife entry is built (its own pooled projectile on a kinematic body, the
// collider off and clear of the floor, the spin switched off, the data's force, score and sparks), that
// a throw that could never leave the hand is refused, and that a shipped knife thrown from the pool
// sticks in a body and pays its score.
#include "support/weapon_range.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/weapons/knife.h"

#include <variant>

namespace weapon_range {
namespace {

// Registers the whole shipped catalogue and picks out the knife entries, pairing each with its
// template root. One test reads the templates at rest; the other takes a copy from the pool,
// releases it with the mouseUp message and steps the physics until it hits. The refusal test
// stands apart from the fixture, with an inline catalogue and an engine of its own. The entry
// pointers aim into the fixture's catalogue, so they are taken after it is filled, and it must not
// be changed afterwards.
class KnifeTemplates : public Range {
protected:
    content::WeaponCatalogue catalogue;
    std::vector<std::pair<const content::WeaponEntry*, GameObject*>> knives;

    void SetUp() override {
        Range::SetUp();
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded))
            << std::get<std::string>(loaded);
        catalogue = std::get<content::WeaponCatalogue>(loaded);
        auto built = content::registerWeaponTemplates(engine, catalogue);
        ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built))
            << std::get<std::string>(built);
        const auto& roots = std::get<std::vector<Ref<GameObject>>>(built);
        // The roots come in catalogue order, one for each weapon, so one index serves both lists.
        for (size_t i = 0; i < roots.size(); ++i)
            if (catalogue.weapons[i].launcher.kind == "knife")
                knives.emplace_back(&catalogue.weapons[i], roots[i].get());
        ASSERT_FALSE(knives.empty()) << "the catalogue ships a knife";
    }
};

TEST_F(KnifeTemplates, EachKnifeIsItsOwnProjectileHeldStillUntilItIsThrown) {
    for (auto [entry, root] : knives) {
        SCOPED_TRACE(entry->id);
        const content::KindValues& values = entry->launcher.values;
        auto* k = root->getComponent<game::knife>();
        ASSERT_NE(k, nullptr);
        EXPECT_FLOAT_EQ(k->forceCount, values.number("forceCount"));
        EXPECT_EQ(k->scoreAtk, values.whole("scoreAtk"));
        // Compares two yes-or-no answers: sparks must exist when the entry asks for them and be
        // absent when it does not.
        ASSERT_EQ(k->fxHit.get() != nullptr, values.has("fxHit"));
        if (k->fxHit) {
            auto* particles = k->fxHit->getComponent<ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_EQ(particles->stopAction, StopAction::Destroy) << "the sparks remove themselves";
            // The data gives the colour as three channels; the fourth is full opacity.
            EXPECT_EQ(particles->startColor, glm::vec4(values.effect("fxHit")->color, 1.0f));
        }

        auto* body = root->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->continuous);
        auto* box = root->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->enabled()) << "switched on by the throw";
        EXPECT_FALSE(box->isTrigger);
        // The box's lower face is its centre minus half its height: a centre at 0.3 with a height
        // of 0.4 puts it at 0.1, which passes.
        EXPECT_GT(box->center.y - box->size.y / 2, 0.05f) << "a knife on the floor does not touch it";

        auto* spin = root->getComponentInChildren<Animator>(true);
        ASSERT_NE(spin, nullptr);
        EXPECT_NE(spin->gameObject().parent(), nullptr) << "the model spins, not the body";
        EXPECT_FALSE(spin->enabled());
        EXPECT_GT(root->getComponentsInChildren<MeshRenderer>(true).size(), 3u) << "a model of several parts";
    }
}

TEST_F(KnifeTemplates, AShippedKnifeThrownAtABodySticksAndPaysItsScore) {
    for (auto [entry, root] : knives) {
        SCOPED_TRACE(entry->id);
        // The body stands straight ahead along z, in the path of a knife that starts at the origin
        // unrotated.
        Rigidbody* part = addTarget({0, 0.9f, 2.5f});
        begin();
        const int before = manager->coinCount;
        // The pool has to be set up for this template before a copy can be asked of it.
        pool->StartPoolStandart(root);
        GameObject* copy = pool->GetPooledProjectile(root, false);
        ASSERT_NE(copy, nullptr);
        // The copy is placed before it is activated, so it enters the world at the throwing
        // position. The quaternion lists w first, which makes this the identity rotation.
        copy->transform().setPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
        copy->setActive(true);
        auto* k = copy->getComponent<game::knife>();
        k->start();
        steps(1);
        // Letting go is what throws the knife; until this message it is held.
        copy->sendMessage("mouseUp");
        // Stops at the hit, or after 60 steps if the knife misses, in which case the checks below
        // fail.
        for (int i = 0; i < 60 && !k->hitDO; ++i)
            steps(1);
        // An exact match, so a knife that paid twice for one throw would fail as surely as one
        // that paid nothing.
        EXPECT_EQ(manager->coinCount - before, entry->launcher.values.whole("scoreAtk"));
        // Sticking means becoming a child of the body that was hit, which is how the knife would
        // follow it.
        EXPECT_EQ(copy->parent(), &part->gameObject());
        // Gives the stuck knife time to return to the pool while the body it hangs on still
        // exists.
        seconds(2.1);
        EXPECT_FALSE(copy->activeSelf()) << "back in the pool";
        // Each knife gets a new target at the same place, so the old one has to go before the next
        // pass.
        engine.destroyImmediate(&part->gameObject());
        steps(1);
    }
}

TEST(KnifeValues, AKnifeThrownWithNoForceIsRefused) {
    // The pistol is there as a valid first entry, which puts the knife at index 1, the number the
    // message must name. The knife's zero force is the value under test.
    const std::string text = R"({"weapons": [
      {"id": "pistol", "name": "Pistol", "category": "Gun", "price": 0, "model": "pistol",
       "gun": {"atkCD": 0.35, "forceCount": 60, "scoreAtk": 10},
       "projectile": {"kind": "bullet", "forceCount": 60}},
      {"id": "knife", "name": "Knife", "category": "Weapon", "price": 900, "model": "knife",
       "knife": {"forceCount": 0, "scoreAtk": 40}}]})";
    auto parsed = content::parseWeaponCatalogue(text, "weapons.json");
    // Parsing accepts the zero force; the refusal comes later, when the templates are built.
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
    Engine engine;
    auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed));
    ASSERT_TRUE(std::holds_alternative<std::string>(built)) << "accepted";
    // The message opens with the source name that was handed to the parser, then gives the path to
    // the value and the reason.
    EXPECT_EQ(std::get<std::string>(built),
              "weapons.json: weapons[1].knife.forceCount: a knife thrown with no "
              "force drops where it was held");
}

} // namespace
} // namespace weapon_range
