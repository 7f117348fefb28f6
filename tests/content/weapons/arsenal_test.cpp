// The shipped arsenal as a whole, as the selector pages it and the shop prices it: enough weapons over
// the four categories, more guns than one page holds, the free pistol first, a gun at index 5 (the
// button whose auto-fire the selector never shows), every launcher and projectile kind and the three
// particle effect scripts in use, and prices that climb from a few hundred coins to tens of thousands
// within each list.
#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <variant>

namespace {

using game::WeaponCategory;

// Loads the shipped catalogue afresh for each test and checks it as one body of data, first as
// lists and prices, then by the kinds its entries name. The last test also turns the entries into
// engine templates and looks inside the projectiles. The helper here cuts a comma-separated list
// and drops the spaces in front of each name, so "arrow, bullet" gives "arrow" and "bullet". A
// piece with nothing but spaces would make substr throw, since there is no first letter to start
// from.
std::vector<std::string> namesIn(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        names.push_back(name.substr(name.find_first_not_of(' ')));
    return names;
}

class ShippedArsenal : public ::testing::Test {
protected:
    content::WeaponCatalogue catalogue;
    void SetUp() override {
        auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
        // The error text is read from the variant only when the assertion fails, which is when it
        // holds a string. A fatal failure in SetUp also keeps the test body from running on an
        // empty catalogue.
        ASSERT_TRUE(std::holds_alternative<content::WeaponCatalogue>(loaded))
            << std::get<std::string>(loaded);
        catalogue = std::get<content::WeaponCatalogue>(loaded);
    }
};

TEST_F(ShippedArsenal, FillsTheFourListsWithMoreGunsThanOnePageAndStartsWithTheFreePistol) {
    const auto& weapons = catalogue.weapons;
    EXPECT_GE(weapons.size(), 26u);
    std::map<WeaponCategory, int> perCategory;
    for (const content::WeaponEntry& entry : weapons)
        ++perCategory[entry.category];
    // Indexing the map creates a zero for a category that no entry had, so an empty list fails the
    // check with its number instead of going unnoticed.
    for (WeaponCategory c :
         {WeaponCategory::Weapon, WeaponCategory::Gun, WeaponCategory::Item, WeaponCategory::Special})
        EXPECT_GT(perCategory[c], 0) << "category " << int(c) << " has no weapon";
    EXPECT_GT(perCategory[WeaponCategory::Gun], 12) << "the gun list must page";

    // The size check above lets the test go on after a failure; this one stops it before index 5
    // is read.
    ASSERT_GT(weapons.size(), 5u);
    EXPECT_EQ(weapons[0].id, "pistol");
    EXPECT_EQ(weapons[0].price, 0);
    EXPECT_EQ(weapons[5].category, WeaponCategory::Gun) << weapons[5].id;
}

TEST_F(ShippedArsenal, PricesClimbWithinEachListFromHundredsToTensOfThousands) {
    // A category's first entry is compared with the zero the map creates for it. Lists may
    // interleave: gun 300, item 200, gun 400 passes, while a later gun at 350 fails. Equal
    // neighbours pass.
    std::map<WeaponCategory, int> last;
    // Both start outside the accepted ranges, so a catalogue with nothing after the pistol fails
    // the checks at the end.
    int cheapest = 1 << 30, dearest = 0;
    for (size_t i = 1; i < catalogue.weapons.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        EXPECT_GT(entry.price, 0) << entry.id << ": only the pistol is free";
        EXPECT_GE(entry.price, last[entry.category]) << entry.id << " is cheaper than the one before it";
        last[entry.category] = entry.price;
        cheapest = std::min(cheapest, entry.price);
        dearest = std::max(dearest, entry.price);
    }
    EXPECT_GE(cheapest, 100);
    EXPECT_LT(cheapest, 1000);
    EXPECT_GE(dearest, 10000);
    EXPECT_LT(dearest, 100000);
}

// Looks at the object's own components, not its children's, and compares the names as text because
// two equal C strings may sit at different addresses.
bool carries(const engine::GameObject& object, const char* typeName) {
    for (const auto& c : object.components())
        if (std::strcmp(c->typeName(), typeName) == 0) return true;
    return false;
}

TEST_F(ShippedArsenal, UsesEveryLauncherEveryProjectileKindAndTheThreeEffectScripts) {
    const content::WeaponKinds& kinds = content::shippedWeaponKinds();
    std::set<std::string> launchers, projectiles;
    for (const content::WeaponEntry& entry : catalogue.weapons) {
        launchers.insert(entry.launcher.kind);
        if (entry.projectile) projectiles.insert(entry.projectile->kind);
    }
    // The expected names come from the registered kinds, so adding a launcher or projectile kind
    // without a shipped weapon that uses it fails here.
    for (const content::LauncherKind& launcher : kinds.launchers())
        EXPECT_TRUE(launchers.count(launcher.name)) << "no weapon is a " << launcher.name;
    for (const std::string& kind : namesIn(kinds.projectileNames()))
        EXPECT_TRUE(projectiles.count(kind)) << "no weapon fires a " << kind << " projectile";

    engine::Engine engine;
    // The templates have to be registered before the loop below can find them by path.
    auto built = content::registerWeaponTemplates(engine, catalogue);
    ASSERT_TRUE((std::holds_alternative<std::vector<engine::Ref<engine::GameObject>>>(built)));
    for (const char* script : {"ArcaneProjectileScript", "FacetProjectileScript", "RetroProjectileScript"}) {
        int guns = 0;
        for (const content::WeaponEntry& entry : catalogue.weapons) {
            const std::string path = content::weaponTemplatePath(entry) + "/projectile";
            // Entries without a projectile template are skipped before anything is loaded. One
            // weapon carrying the script is enough.
            if (engine.resources().hasTemplate(path) &&
                carries(*engine.resources().loadTemplate(path), script))
                ++guns;
        }
        EXPECT_GT(guns, 0) << "no weapon's projectile carries " << script;
    }
}

} // namespace
