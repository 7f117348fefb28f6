// The weapon catalogue: the shipped file loads with the pistol as the free weapon 0, every launcher kind
// that is coming can be described, and malformed files are refused with a message naming the file, the
// entry and the problem.
#include "content/catalogue/weapon_catalogue.h"

#include "support/fresh_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>

#include <unistd.h>

namespace {

using content::WeaponCatalogue;
using game::WeaponCategory;

const char* kValid = R"({"weapons": [
  {"id": "pistol", "name": "Pistol", "category": "Gun", "price": 0, "model": "pistol",
   "gun": {"atkCD": 0.35, "forceCount": 60, "piancha": 1.5, "scoreAtk": 10},
   "projectile": {"kind": "bullet", "forceCount": 60}},
  {"id": "laser", "name": "Laser", "category": "Special", "price": 1500, "model": "laser",
   "gun": {"atkCD": 0.6, "scoreAtk": 15, "fxFire": {"effect": "muzzleFlash", "color": "#00E5FF"}},
   "projectile": {"kind": "light", "scaleSpeed": 0.2,
                  "fxHit": {"effect": "hitSparks", "color": [0.5, 0.95, 1]}}}
]})";

// Changes only the first match, so `from` has to be long enough to land on the intended entry. For
// example, "forceCount": 60 alone would hit the pistol's gun block, which is why the projectile
// cases search for "kind": "bullet", "forceCount": 60. The text is taken by value, so each call
// starts from an unchanged copy and edits never pile up.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void. The test is marked as failed and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws std::out_of_range when given npos, so the guard turns a stale
    // pattern into a reported failure instead of an exception.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The catalogue's second entry, with `launcher` in place of the laser's gun and projectile.
std::string withSecondWeapon(const std::string& launcher) {
    const std::string v = kValid;
    // The 0.6 is what selects the laser: the pistol's gun block opens the same way but with 0.35.
    const size_t from = v.find("\"gun\": {\"atkCD\": 0.6");
    // The last three closing braces end fxHit, the projectile and the laser entry itself, so the
    // cut runs to just past the whole entry.
    const size_t to = v.rfind("}}}") + 3;
    // The cut removed the entry's own closing brace, so one is added back after `launcher`. The
    // argument must therefore be complete key and value pairs with balanced braces and no trailing
    // comma; id, name, category, price and model stay the laser's.
    return v.substr(0, from) + launcher + "}" + v.substr(to);
}

TEST(WeaponCatalogue, TheShippedFileStartsWithTheFreePistolAndHasAGunOfEachProjectileKind) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the error string. On success it is not evaluated, so it cannot throw
    // std::bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(loaded)) << std::get<std::string>(loaded);
    const WeaponCatalogue& c = std::get<WeaponCatalogue>(loaded);
    EXPECT_EQ(c.file, content::weaponCataloguePath());
    // Three is the least that can satisfy the loop below, as a gun has one projectile and three
    // projectile kinds are looked for. Being an ASSERT, it also guards the indexing of weapon 0.
    ASSERT_GE(c.weapons.size(), 3u);
    EXPECT_EQ(c.weapons[0].model, "pistol");
    EXPECT_EQ(c.weapons[0].launcher.kind, "gun");
    ASSERT_TRUE(c.weapons[0].projectile);
    EXPECT_EQ(c.weapons[0].projectile->kind, "bullet");
    EXPECT_EQ(c.weapons[0].price, 0);
    std::set<std::string> kinds;
    for (const auto& w : c.weapons) {
        // Other launchers are passed over because they need not have a projectile: a knife, for
        // one, is refused if it names one.
        if (w.launcher.kind != "gun") continue;
        ASSERT_TRUE(w.projectile) << w.id;
        kinds.insert(w.projectile->kind);
        // This holds the shipped file to more than the parser demands: the laser in kValid is a
        // gun with category Special and still loads.
        EXPECT_EQ(w.category, WeaponCategory::Gun) << w.id;
    }
    // The set folds repeats together, so the count is 1 however many guns share a kind, and a
    // further kind in the file does no harm here.
    for (const char* kind : {"bullet", "fire", "light"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
}

TEST(WeaponCatalogue, AValidFileGivesEveryValue) {
    auto parsed = content::parseWeaponCatalogue(kValid, "weapons.json");
    ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
    // The laser is the entry examined because it leaves out forceCount and piancha and writes its
    // two colours in the two accepted forms, a hex string and an array.
    const auto& laser = std::get<WeaponCatalogue>(parsed).weapons.at(1);
    EXPECT_EQ(laser.id, "laser");
    EXPECT_EQ(laser.name, "Laser");
    EXPECT_EQ(laser.category, WeaponCategory::Special);
    // The file gives the category by name, so reordering the enumerators would still parse; only
    // this check on the number would notice.
    EXPECT_EQ(int(laser.category), 3) << "stored as the selector's category number";
    EXPECT_EQ(laser.price, 1500);
    EXPECT_EQ(laser.model, "laser");
    EXPECT_EQ(laser.launcher.kind, "gun");
    EXPECT_FLOAT_EQ(laser.launcher.values.number("atkCD"), 0.6f);
    EXPECT_EQ(laser.launcher.values.whole("scoreAtk"), 15);
    EXPECT_FALSE(laser.launcher.values.has("forceCount"));
    // The fallback of -1 lies outside the 0 to 180 that the parser accepts for piancha, so it
    // cannot be mistaken for a value read from the file.
    EXPECT_FLOAT_EQ(laser.launcher.values.number("piancha", -1), -1) << "absent: the component's default";
    const content::EffectChoice* flash = laser.launcher.values.effect("fxFire");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->effect, "muzzleFlash");
    // Each pair of hex digits is divided by 255, so E5 is 229 / 255, about 0.898. The comparison
    // has no tolerance: the parsed floats must be identical.
    EXPECT_EQ(flash->color, glm::vec3(0x00, 0xE5, 0xFF) / 255.0f);
    ASSERT_TRUE(laser.projectile);
    EXPECT_EQ(laser.projectile->kind, "light");
    EXPECT_FLOAT_EQ(laser.projectile->values.number("scaleSpeed"), 0.2f);
    const content::EffectChoice* sparks = laser.projectile->values.effect("fxHit");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->color, glm::vec3(0.5f, 0.95f, 1.0f));
}

TEST(WeaponCatalogue, ABrokenFileIsRefusedNamingTheFileTheEntryAndTheProblem) {
    struct Case {
        std::string text;
        std::string message; // the whole message after the file name
    };
    const std::string v = kValid;
    // The names a message offers are whatever is registered.
    const content::WeaponKinds& kinds = content::shippedWeaponKinds();
    // The table is built before the loop runs, so a pattern that no longer matches kValid is
    // reported by replaced() first, and its case then fails as accepted. Model, projectile and
    // effect names come from `kinds`, but launcher names and the keys of each block are spelled
    // out, so adding one of those means editing the messages here.
    const Case cases[] = {
        {replaced(v, "\"price\": 1500,", "\"price\": 1500"),
         "invalid JSON at line 5, column 79, in weapons[1]: syntax error while parsing object - unexpected "
         "string literal; expected '}'"},
        {replaced(v, "\"price\": 0,", "\"price\": 0, \"price\": 5,"),
         "weapons[0].price: the key appears twice in one object"},
        {replaced(v, "\"atkCD\": 0.6,", "\"atkCD\": 0.6, \"speed\": 3,"),
         "weapons[1].gun.speed: unknown key \"speed\" (expected atkCD, forceCount, piancha, scoreAtk, "
         "fxFire)"},
        {replaced(v, "\"model\": \"laser\",", ""), "weapons[1].model: missing"},
        {replaced(v, "\"model\": \"laser\"", "\"model\": \"teapot\""),
         "weapons[1].model: unknown value \"teapot\" (expected " + kinds.modelNames() + ")"},
        {replaced(v, "\"category\": \"Special\"", "\"category\": 3"),
         "weapons[1].category: unknown value 3 (expected Weapon, Gun, Item, Special)"},
        {replaced(v, "\"kind\": \"light\"", "\"kind\": \"plasma\""),
         "weapons[1].projectile.kind: unknown value \"plasma\" (expected " + kinds.projectileNames() + ")"},
        {replaced(v, "\"scaleSpeed\": 0.2", "\"forceCount\": 3"),
         "weapons[1].projectile.forceCount: unknown key \"forceCount\" (expected kind, scaleSpeed, scoreAtk, "
         "fxHit)"},
        {replaced(v, "\"scaleSpeed\": 0.2", "\"scaleSpeed\": 0"),
         "weapons[1].projectile.scaleSpeed: expected a number above 0 to 100, found 0"},
        {replaced(v, "\"kind\": \"bullet\", \"forceCount\": 60", "\"kind\": \"bullet\""),
         "weapons[0].projectile.forceCount: missing"},
        {replaced(v, "\"price\": 1500", "\"price\": -5"), "weapons[1].price: expected 0 or more, found -5"},
        {replaced(v, "\"price\": 1500", "\"price\": 1e3"),
         "weapons[1].price: expected a whole number, found 1000.0"},
        {replaced(v, "\"price\": 1500", "\"price\": 99999999999"),
         "weapons[1].price: the number 99999999999 is too large"},
        {replaced(v, "\"price\": 0", "\"price\": 100"),
         "weapons[0].price: weapon 0 is the free starting weapon and costs 0, found 100"},
        {replaced(v, "\"piancha\": 1.5", "\"piancha\": 200"),
         "weapons[0].gun.piancha: expected a number from 0 to 180, found 200"},
        {replaced(v, "\"atkCD\": 0.35", "\"atkCD\": \"fast\""),
         "weapons[0].gun.atkCD: expected a number, found a string"},
        {replaced(v, "\"scoreAtk\": 15", "\"scoreAtk\": 1.5"),
         "weapons[1].gun.scoreAtk: expected a whole number, found 1.5"},
        // A score is coins per hit: one past any sense would only flood the battle with coin effects.
        {replaced(v, "\"scoreAtk\": 10", "\"scoreAtk\": 2147483647"),
         "weapons[0].gun.scoreAtk: expected 0 to 10000, found 2147483647"},
        {replaced(v, "\"scoreAtk\": 15", "\"scoreAtk\": 10001"),
         "weapons[1].gun.scoreAtk: expected 0 to 10000, found 10001"},
        {replaced(v, "\"scoreAtk\": 15", "\"scoreAtk\": -1"),
         "weapons[1].gun.scoreAtk: expected 0 to 10000, found -1"},
        {replaced(v, "\"scoreAtk\": 15", "\"scoreAtk\": 99999999999"),
         "weapons[1].gun.scoreAtk: expected 0 to 10000, found 99999999999"},
        {replaced(v, "\"kind\": \"bullet\", \"forceCount\": 60",
                  "\"kind\": \"bullet\", \"forceCount\": 60, \"scoreAtk\": 100000"),
         "weapons[0].projectile.scoreAtk: expected 0 to 10000, found 100000"},
        {replaced(v, "\"id\": \"laser\"", "\"id\": \"pistol\""),
         "weapons[1].id: \"pistol\" is already the id of weapons[0]"},
        {replaced(v, "\"name\": \"Laser\"", "\"name\": \"Pistol\""),
         "weapons[1].name: \"Pistol\" is already the name of weapons[0]"},
        {replaced(v, "\"id\": \"laser\"", "\"id\": \"Laser Gun\""),
         "weapons[1].id: an id is lower case letters, digits, '_' and '-', found \"Laser Gun\""},
        {replaced(v, "\"name\": \"Laser\"", "\"name\": \" \""), "weapons[1].name: must not be empty"},
        // The launcher: one block, named after its kind, with a projectile exactly when it fires one.
        {replaced(v, "\"gun\": {\"atkCD\": 0.35", "\"sword\": {\"atkCD\": 0.35"),
         "weapons[0].sword: unknown key \"sword\" (expected id, name, category, price, model, projectile, "
         "gun, "
         "knife, bow, prop, tank)"},
        {replaced(v, "\"model\": \"pistol\",", "\"model\": \"pistol\", \"bow\": {},"),
         "weapons[0].bow: a weapon has one launcher, and this one is already a gun"},
        {replaced(v, "\"gun\": {\"atkCD\": 0.35, \"forceCount\": 60, \"piancha\": 1.5, \"scoreAtk\": 10},",
                  ""),
         "weapons[0]: expected a launcher block (one of gun, knife, bow, prop, tank)"},
        {replaced(v, ",\n   \"projectile\": {\"kind\": \"bullet\", \"forceCount\": 60}", ""),
         "weapons[0].projectile: missing: a gun fires one"},
        {withSecondWeapon("\"knife\": {\"forceCount\": 30, \"scoreAtk\": 40}, \"projectile\": {\"kind\": "
                          "\"bullet\", \"forceCount\": 1}"),
         "weapons[1].projectile: a knife is its own projectile and fires none"},
        // Effects: a registered one, in a colour.
        {replaced(v, "\"effect\": \"hitSparks\"", "\"effect\": \"smoke\""),
         "weapons[1].projectile.fxHit.effect: unknown value \"smoke\" (expected " + kinds.effectNames() +
             ")"},
        {replaced(v, "\"#00E5FF\"", "\"00E5FF\""),
         "weapons[1].gun.fxFire.color: expected a colour \"#RRGGBB\" or [r, g, b] from 0 to 1, found "
         "\"00E5FF\""},
        {replaced(v, "[0.5, 0.95, 1]", "[0.5, 0.95, 255]"),
         "weapons[1].projectile.fxHit.color[2]: expected a number from 0 to 1, found 255"},
        {replaced(v, "[0.5, 0.95, 1]", "[0.5, 0.95]"),
         "weapons[1].projectile.fxHit.color: expected a colour \"#RRGGBB\" or [r, g, b] from 0 to 1, found "
         "[0.5,0.95]"},
        {replaced(v, "{\"effect\": \"muzzleFlash\", \"color\": \"#00E5FF\"}",
                  "{\"effect\": \"muzzleFlash\"}"),
         "weapons[1].gun.fxFire.color: missing"},
        // The length of an auto-fire run: some time, and not past an hour.
        {replaced(v, "{\"weapons\": [", "{\"autoFireCD\": 0, \"weapons\": ["),
         "autoFireCD: expected a number above 0 to 3600, found 0"},
        {replaced(v, "{\"weapons\": [", "{\"autoFireCD\": 3601, \"weapons\": ["),
         "autoFireCD: expected a number above 0 to 3600, found 3601"},
        {replaced(v, "{\"weapons\": [", "{\"autoFireCD\": \"30\", \"weapons\": ["),
         "autoFireCD: expected a number, found a string"},
        {replaced(v, "{\"weapons\": [", "{\"autoFire\": 30, \"weapons\": ["),
         "autoFire: unknown key \"autoFire\" (expected weapons, autoFireCD)"},
        {"{\"weapons\": []}", "weapons: expected at least one weapon"},
        {"{\"weapons\": {}}", "weapons: expected an array, found an object"},
        {"[]", "expected an object, found an array"},
        // Control bytes of the file, decoded from a key or read raw, are shown escaped: one printable line.
        {replaced(v, "{\"weapons\": [", "{\"auto\\u001bFire\\n\": 30, \"weapons\": ["),
         "auto\\x1bFire\\x0a: unknown key \"auto\\x1bFire\\x0a\" (expected weapons, autoFireCD)"},
        {"{\"weapons\": [\x7f]}", "invalid JSON at line 1, column 14, in weapons[0]: syntax error while "
                                    "parsing value - invalid literal; last read: '\"weapons\": [\\x7f'"},
        {"", "invalid JSON at line 1, column 0: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        // The second argument is only a label for messages: the text is passed in directly and no
        // file of that name is opened.
        auto parsed = content::parseWeaponCatalogue(c.text, "data/weapons.json");
        // Stops the test at the first accepted text, since the std::get below would throw on a
        // catalogue. A wrong message is only an EXPECT, so the remaining cases still run.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "accepted:\n" << c.text;
        // The whole message is compared, so wording, punctuation and the order of the offered
        // names all count.
        EXPECT_EQ(std::get<std::string>(parsed), "data/weapons.json: " + c.message);
    }
}

TEST(WeaponCatalogue, AnAutoFireRunLastsWhatTheFileSaysOrThirtySeconds) {
    const std::string v = kValid;
    struct Case {
        std::string text;
        float seconds;
    };
    // The first text has no autoFireCD and gets the default of 30. The last sits exactly on the
    // upper limit, the counterpart of the 3601 that the test above expects to be refused.
    const Case cases[] = {
        {v, 30.0f},
        {replaced(v, "{\"weapons\": [", "{\"autoFireCD\": 12.5, \"weapons\": ["), 12.5f},
        {replaced(v, "{\"weapons\": [", "{\"autoFireCD\": 3600, \"weapons\": ["), 3600.0f},
    };
    for (const Case& c : cases) {
        auto parsed = content::parseWeaponCatalogue(c.text, "weapons.json");
        ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
        // Forty characters are enough to tell the cases apart, because the inserted key stands at
        // the very start of the text.
        EXPECT_FLOAT_EQ(std::get<WeaponCatalogue>(parsed).autoFireCD, c.seconds) << c.text.substr(0, 40);
    }
}

TEST(WeaponCatalogue, TheHighestScoreOfAHitIsAccepted) {
    // 10000 is the inclusive upper limit; the refusal table covers 10001, so the two together pin
    // the boundary.
    auto parsed = content::parseWeaponCatalogue(replaced(kValid, "\"scoreAtk\": 15", "\"scoreAtk\": 10000"),
                                                "weapons.json");
    ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<WeaponCatalogue>(parsed).weapons.at(1).launcher.values.whole("scoreAtk"), 10000);
}

// What stands at the path instead of a readable file is named, and nothing waits on it (a FIFO would).
TEST(WeaponCatalogue, AFileThatCannotBeReadIsNamedWithTheReason) {
    const test_support::FreshFolder fresh("rr_weapon_catalogue_test");
    const std::filesystem::path& dir = fresh.path();
    struct Case {
        std::string path;
        std::string reason;
    };
    // Each path fails differently. The first reason is the system's own text for a missing file.
    // /dev/null can be opened and reads as empty, so without a check of the file type it would be
    // reported as invalid JSON instead.
    const Case cases[] = {
        {"/nonexistent/weapons.json", "No such file or directory"},
        {dir.string(), "it is a directory"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        auto loaded = content::loadWeaponCatalogue(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.path;
        // These failures come before any parsing, so the message has the path and a reason but no
        // entry or line number.
        EXPECT_EQ(std::get<std::string>(loaded),
                  c.path + ": cannot open the weapon catalogue (" + c.reason + ")");
    }
}

} // namespace
