// The shipped bows: how each is put together (category, muzzle clear of its kinematic body, the bow's
// values, an arrow on a solid collider with the data's hit effect), that each scores on a body and sticks
// its arrows there when fired from the pool on real Bullet physics, and which scores the catalogue
// refuses or asks for with what a bow fires.
#include "support/weapon_range.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bow.h"
#include "game/weapons/weapon_item.h"

#include <variant>

namespace weapon_range {
namespace {

class BowTemplates : public Range {
protected:
    content::WeaponCatalogue catalogue;
    std::vector<Ref<GameObject>> roots;
    std::vector<size_t> bows; // the catalogue's bow entries

    void SetUp() override {
        Range::SetUp();
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded))
            << std::get<std::string>(loaded);
        catalogue = std::get<content::WeaponCatalogue>(loaded);
        auto built = content::registerWeaponTemplates(engine, catalogue);
        ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built))
            << std::get<std::string>(built);
        roots = std::get<std::vector<Ref<GameObject>>>(built);
        for (size_t i = 0; i < catalogue.weapons.size(); ++i)
            if (catalogue.weapons[i].launcher.kind == "bow") bows.push_back(i);
        ASSERT_FALSE(bows.empty()) << "the catalogue ships a bow";
    }
};

TEST_F(BowTemplates, EachBowIsBuiltFromItsEntryAndFiresAnArrowThatCanScore) {
    for (size_t i : bows) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        SCOPED_TRACE(entry.id);
        GameObject* root = roots[i].get();
        EXPECT_EQ(root->getComponent<game::WeaponItem>()->Category, entry.category);
        auto* b = root->getComponent<game::bow>();
        ASSERT_NE(b, nullptr);
        const content::KindValues& values = entry.launcher.values;
        EXPECT_FLOAT_EQ(b->atkCD, values.number("atkCD"));
        EXPECT_FLOAT_EQ(b->forceCount, values.number("forceCount"));
        EXPECT_FLOAT_EQ(b->piancha, values.number("piancha"));
        EXPECT_EQ(b->scoreAtk, values.whole("scoreAtk", 10));
        EXPECT_GT(b->forceCount, 0.0f) << "the bow gives the only push its arrows get";

        auto* body = root->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->useGravity) << "it drops when released";
        auto* box = root->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(b->firePoint);
        EXPECT_EQ(b->firePoint->gameObject().parent(), root);
        EXPECT_GT(b->firePoint->localPosition().z, box->center.z + box->size.z / 2 + 0.02f)
            << "arrows would start inside the bow";
        EXPECT_GT(root->childCount(), 6u) << "a model of several primitives";

        GameObject* shot = b->bullet.get();
        ASSERT_NE(shot, nullptr);
        auto* a = shot->getComponent<game::arrow>();
        ASSERT_NE(a, nullptr);
        const auto* collider = shot->getComponent<Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger) << "an arrow pays from its collisions";
        ASSERT_NE(shot->getComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(shot->getComponent<Rigidbody>()->continuous);
        const std::string fxHitPath = content::weaponTemplatePath(entry) + "/fxHit";
        ASSERT_EQ(engine.resources().hasTemplate(fxHitPath), entry.projectile->values.has("fxHit"));
        if (a->fxHit) {
            EXPECT_EQ(a->fxHit.get(), engine.resources().loadTemplate(fxHitPath));
        }
    }
}

// Fired at a body from the real templates, the arrows fly, pay the bow's score and stay in the body.
TEST_F(BowTemplates, EachBowScoresOnABodyAndLeavesItsArrowsInIt) {
    for (size_t i : bows) {
        SCOPED_TRACE(catalogue.weapons[i].id);
        Rigidbody* part = addTarget({0, 0.55f, 2.5f});
        begin();
        const int before = manager->coinCount;
        pool->StartPoolStandart(roots[i].get());
        GameObject* copy = engine.instantiate(*roots[i], {0, 0, 0}, glm::quat(1, 0, 0, 0));
        const int score = copy->getComponent<game::bow>()->scoreAtk;
        seconds(1.5);
        EXPECT_GT(manager->coinCount, before);
        EXPECT_EQ((manager->coinCount - before) % score, 0) << "each hit pays the bow's score";
        int stuck = 0;
        for (const auto& child : part->gameObject().children())
            if (child->getComponent<game::arrow>()) ++stuck;
        EXPECT_EQ(stuck, (manager->coinCount - before) / score) << "every paying arrow is stuck in the body";
        engine.destroyImmediate(copy);
        seconds(3.1); // the arrows go back to the pool before their body goes
        EXPECT_EQ(part->gameObject().childCount(), 1u) << "only the aim point is left";
        engine.destroyImmediate(&part->gameObject());
        steps(1);
    }
}

// What a bow reads of an entry depends on what it fires: its score reaches an arrow, a beam or a flame
// (and overwrites theirs), never a bullet, and an arrow on a trigger would never pay it.
TEST(BowValues, AScoreNoLaunchReadsIsRefusedAndOneItNeedsIsAskedFor) {
    struct Case {
        std::string blocks;
        std::string message; // empty: accepted
    };
    const std::string bow = "\"bow\": {\"atkCD\": 0.5, \"forceCount\": 90";
    const Case cases[] = {
        {bow + ", \"scoreAtk\": 20}, \"projectile\": {\"kind\": \"arrow\"}", ""},
        {bow + "}, \"projectile\": {\"kind\": \"arrow\"}",
         "weapons[0].bow.scoreAtk: missing: an arrow projectile takes the bow's score at every launch"},
        {bow + ", \"scoreAtk\": 20}, \"projectile\": {\"kind\": \"arrow\", \"scoreAtk\": 5}",
         "weapons[0].projectile.scoreAtk: no code reads it: the bow hands bow.scoreAtk to an arrow "
         "projectile "
         "at every launch, before it can score"},
        {bow + ", \"scoreAtk\": 20}, \"projectile\": {\"kind\": \"bullet\", \"forceCount\": 1, \"scoreAtk\": "
               "5}",
         "weapons[0].bow.scoreAtk: no code reads it: the bow hands its score to arrow, bullet_light or "
         "bullet_fire, and a bullet projectile carries none of them"},
        {bow + "}, \"projectile\": {\"kind\": \"bullet\", \"forceCount\": 1}",
         "weapons[0].projectile.scoreAtk: missing: a bullet projectile scores with its own value, which the "
         "bow leaves alone"},
        {bow + ", \"scoreAtk\": 20}, \"projectile\": {\"kind\": \"fire\", \"forceCount\": 0}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        const std::string text =
            "{\"weapons\": [{\"id\": \"bow\", \"name\": \"Bow\", \"category\": \"Weapon\", "
            "\"price\": 0, \"model\": \"longbow\", " +
            c.blocks + "}]}";
        auto parsed = content::parseWeaponCatalogue(text, "weapons.json");
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed))
            << std::get<std::string>(parsed);
        Engine engine;
        auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed));
        if (c.message.empty()) {
            EXPECT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built))
                << std::get<std::string>(built);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(built));
            EXPECT_EQ(std::get<std::string>(built), "weapons.json: " + c.message);
        }
    }
}

} // namespace
} // namespace weapon_range
