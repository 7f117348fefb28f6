// The shipped tank: the marker built from its catalogue entry, the tank it registers as "atkTank" (tag,
// turret, muzzle clear of the hull however the turret turns, kinematic body, the entry's values, shell
// and muzzle flash), and the values its launch would never read or would miss, which stop the start.
#include "support/weapon_range.h"

#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/effects/particle_system.h"
#include "game/weapons/atk_tank.h"
#include "game/weapons/atk_tank_gun.h"
#include "game/weapons/weapon_item.h"

#include <fstream>
#include <sstream>
#include <variant>

namespace weapon_range {
namespace {

// Hands back the raw text, not a parsed catalogue, because the cases below edit it by exact
// substring. If the file can't be opened the result is empty, and the first search for a case's
// text fails.
std::string shippedCatalogueText() {
    std::ifstream in(content::weaponCataloguePath());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointer returned points into the catalogue passed in, so that catalogue must outlive it and
// its list must not be resized meanwhile. The index is written on a match only; callers check the
// pointer before they use it.
const content::WeaponEntry* tankEntry(const content::WeaponCatalogue& catalogue, size_t* index = nullptr) {
    for (size_t i = 0; i < catalogue.weapons.size(); ++i)
        if (catalogue.weapons[i].id == "tank") {
            if (index) *index = i;
            return &catalogue.weapons[i];
        }
    return nullptr;
}

class TankTemplate : public Range {};

TEST_F(TankTemplate, TheMarkerRegistersATankBuiltFromItsEntry) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded));
    const auto& catalogue = std::get<content::WeaponCatalogue>(loaded);
    size_t index = 0;
    const content::WeaponEntry* entry = tankEntry(catalogue, &index);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->category, game::WeaponCategory::Special);
    // The roots come back in the order of the catalogue's entries, so the index found above also
    // picks the tank's marker.
    auto built = content::registerWeaponTemplates(engine, catalogue);
    ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(built)) << std::get<std::string>(built);
    GameObject* marker = std::get<std::vector<Ref<GameObject>>>(built).at(index).get();
    ASSERT_NE(marker->getComponent<game::atkTankGun>(), nullptr);
    EXPECT_EQ(marker->getComponent<game::WeaponItem>()->Category, game::WeaponCategory::Special);
    EXPECT_GT(marker->childCount(), 2u) << "a model of several primitives";

    GameObject* tank = engine.resources().loadTemplate("atkTank");
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(tank->isTemplate());
    EXPECT_EQ(tank->tag(), "atkTank");
    auto* t = tank->getComponent<game::atkTank>();
    ASSERT_NE(t, nullptr);
    const content::KindValues& values = entry->launcher.values;
    EXPECT_FLOAT_EQ(t->speed, values.number("speed"));
    EXPECT_FLOAT_EQ(t->posXstop, values.number("posXstop"));
    EXPECT_FLOAT_EQ(t->atkCD, values.number("atkCD", 3));
    EXPECT_FLOAT_EQ(t->forceCount, values.number("forceCount"));
    EXPECT_EQ(t->scoreAtk, values.whole("scoreAtk", 10));
    EXPECT_EQ(t->atkNumMax, values.whole("atkNumMax", 5));
    // Compared by address: the tank must hold the very template registered under the entry's own
    // path, not an equal copy of it.
    EXPECT_EQ(t->bullet.get(),
              engine.resources().loadTemplate(content::weaponTemplatePath(*entry) + "/projectile"));
    ASSERT_NE(t->bullet->getComponent<game::bullet>(), nullptr);
    ASSERT_TRUE(t->fxFire);
    auto* blast = t->fxFire->getComponent<ParticleSystem>();
    ASSERT_NE(blast, nullptr);
    EXPECT_FALSE(blast->looping);
    EXPECT_EQ(blast->stopAction, StopAction::Destroy) << "each blast removes itself";
    EXPECT_EQ(blast->startColor, glm::vec4(values.effect("fxFire")->color, 1.0f));

    GameObject* head = tank->findChild("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->parent(), tank) << "a direct child";
    ASSERT_TRUE(t->firePoint);
    EXPECT_EQ(t->firePoint->gameObject().parent(), head) << "the muzzle turns with the turret";
    auto* body = tank->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    auto* box = tank->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Turned any way about the turret's pivot, the muzzle stays outside the hull's box.
    const glm::vec3 muzzle = t->firePoint->localPosition();
    // The half diagonal is how far a hull corner lies from the box's centre, seen from above. A
    // hull of 2 by 3 gives halves of 1 and 1.5 and a reach of about 1.80, so the muzzle has to lie
    // more than 1.82 out. The comparison takes the turret's pivot to stand over the box's centre.
    const glm::vec2 halfHull(box->size.x / 2, box->size.z / 2);
    EXPECT_GT(glm::length(glm::vec2(muzzle.x, muzzle.z)), glm::length(halfHull) + 0.02f);
}

TEST(TankValues, AValueTheTankNeverReadsIsRefusedAndOneItNeedsIsAskedFor) {
    // The first occurrence of `from` is the one replaced, so its text must pick out the tank's
    // block. It has to match the shipped file's spacing and line breaks too.
    struct Case {
        std::string from, to;
        std::string message; // after "weapons[i]."
    };
    // One case adds a value, one drops a value and one swaps the projectile's kind. In the swap
    // the tank's own block is left alone, yet the message names tank.forceCount: whether that
    // force is read depends on which projectile it is paired with.
    const Case cases[] = {
        {"\"kind\": \"shell\", \"forceCount\": 150,",
         "\"kind\": \"shell\", \"forceCount\": 150, \"scoreAtk\": 9,",
         "projectile.scoreAtk: no code reads it: the tank hands tank.scoreAtk to a shell projectile at every "
         "launch, before it can score"},
        {"\"atkCD\": 1.2, \"forceCount\": 150,", "\"atkCD\": 1.2,",
         "tank.forceCount: missing: a shell projectile carries bullet, which takes the tank's force at every "
         "launch"},
        {"\"kind\": \"shell\", \"forceCount\": 150,\n                     \"fxHit\": {\"effect\": "
         "\"hitSparks\", "
         "\"color\": \"#FF9A3C\"}",
         "\"kind\": \"light\", \"scaleSpeed\": 0.2",
         "tank.forceCount: no code reads it: the tank hands its force to a projectile's bullet, and a light "
         "projectile carries none"},
    };
    const std::string shipped = shippedCatalogueText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = shipped;
        const size_t at = text.find(c.from);
        // Without this stop a reformatted catalogue would go on unedited, and the case would fail
        // later with a misleading "accepted".
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        // Parsing has to succeed here: these are faults between two blocks, and it is the
        // registration below that reports them.
        auto parsed = content::parseWeaponCatalogue(text, "weapons.json");
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(parsed))
            << std::get<std::string>(parsed);
        size_t index = 0;
        ASSERT_NE(tankEntry(std::get<content::WeaponCatalogue>(parsed), &index), nullptr);
        // A new engine for each case, since an engine that already holds the templates hands them
        // back instead of building them again.
        Engine engine;
        auto built = content::registerWeaponTemplates(engine, std::get<content::WeaponCatalogue>(parsed));
        ASSERT_TRUE(std::holds_alternative<std::string>(built)) << "accepted";
        EXPECT_EQ(std::get<std::string>(built),
                  "weapons.json: weapons[" + std::to_string(index) + "]." + c.message);
    }
    // A visit ends with its last shot: a tank with none to fire would never leave.
    std::string none = shipped;
    // 14 is the length of the text searched for, quotes, colon, space and digit included, so the
    // two must change together. If the text is absent, replace throws std::out_of_range and the
    // test fails. Unlike the cases above, a zero is refused by the parser itself, so no engine is
    // needed.
    none.replace(none.find("\"atkNumMax\": 5"), 14, "\"atkNumMax\": 0");
    EXPECT_TRUE(std::holds_alternative<std::string>(content::parseWeaponCatalogue(none, "weapons.json")));
}

} // namespace
} // namespace weapon_range
