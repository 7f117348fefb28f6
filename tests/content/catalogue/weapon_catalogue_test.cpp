// The weapon catalogue: the shipped file loads with the pistol as the free weapon 0, and malformed files
// are refused with a message naming the file, the entry and the problem.
#include "content/catalogue/weapon_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

namespace {

using content::ProjectileKind;
using content::WeaponCatalogue;
using content::WeaponCategoryCode;
using content::WeaponModel;

const char* kValid = R"({"weapons": [
  {"id": "pistol", "name": "Pistol", "category": "Gun", "price": 0, "model": "pistol",
   "gun": {"atkCD": 0.35, "forceCount": 60, "piancha": 1.5, "scoreAtk": 10},
   "projectile": {"kind": "bullet", "forceCount": 60, "scoreAtk": 10}},
  {"id": "laser", "name": "Laser", "category": "Special", "price": 1500, "model": "laser",
   "gun": {"atkCD": 0.6, "forceCount": 0, "piancha": 0, "scoreAtk": 15},
   "projectile": {"kind": "light", "scaleSpeed": 0.2, "scoreAtk": 15}}
]})";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(WeaponCatalogue, TheShippedFileStartsWithTheFreePistolAndHasAGunOfEachProjectileKind) {
    auto loaded = content::loadWeaponCatalogue(content::weaponCataloguePath());
    ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(loaded)) << std::get<std::string>(loaded);
    const WeaponCatalogue& c = std::get<WeaponCatalogue>(loaded);
    ASSERT_GE(c.weapons.size(), 3u);
    EXPECT_EQ(c.weapons[0].model, WeaponModel::Pistol);
    EXPECT_EQ(c.weapons[0].projectile.kind, ProjectileKind::Bullet);
    EXPECT_EQ(c.weapons[0].price, 0);
    bool kinds[3] = {};
    for (const auto& w : c.weapons) {
        kinds[int(w.projectile.kind)] = true;
        EXPECT_EQ(w.category, WeaponCategoryCode::Gun) << w.id;
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]);
}

TEST(WeaponCatalogue, AValidFileGivesEveryValue) {
    auto parsed = content::parseWeaponCatalogue(kValid, "weapons.json");
    ASSERT_TRUE(std::holds_alternative<WeaponCatalogue>(parsed)) << std::get<std::string>(parsed);
    const auto& laser = std::get<WeaponCatalogue>(parsed).weapons.at(1);
    EXPECT_EQ(laser.id, "laser");
    EXPECT_EQ(laser.name, "Laser");
    EXPECT_EQ(laser.category, WeaponCategoryCode::Special);
    EXPECT_EQ(int(laser.category), 3) << "stored as the selector's category number";
    EXPECT_EQ(laser.price, 1500);
    EXPECT_EQ(laser.model, WeaponModel::Laser);
    EXPECT_FLOAT_EQ(laser.gun.atkCD, 0.6f);
    EXPECT_EQ(laser.gun.scoreAtk, 15);
    EXPECT_EQ(laser.projectile.kind, ProjectileKind::Light);
    EXPECT_FLOAT_EQ(laser.projectile.scaleSpeed, 0.2f);
}

TEST(WeaponCatalogue, ABrokenFileIsRefusedNamingTheFileTheEntryAndTheProblem) {
    struct Case {
        std::string text;
        std::string message; // the whole message after the file name
    };
    const std::string v = kValid;
    const Case cases[] = {
        {replaced(v, "\"price\": 1500,", "\"price\": 1500"),
         "invalid JSON at line 5, column 79, in weapons[1]: syntax error while parsing object - unexpected "
         "string "
         "literal; expected '}'"},
        {replaced(v, "\"price\": 0,", "\"price\": 0, \"price\": 5,"),
         "weapons[0].price: the key appears twice in one object"},
        {replaced(v, "\"atkCD\": 0.6,", "\"atkCD\": 0.6, \"speed\": 3,"),
         "weapons[1].gun.speed: unknown key \"speed\" (expected atkCD, forceCount, piancha, scoreAtk)"},
        {replaced(v, "\"model\": \"laser\",", ""), "weapons[1].model: missing"},
        {replaced(v, "\"model\": \"laser\"", "\"model\": \"rifle\""),
         "weapons[1].model: unknown value \"rifle\" (expected pistol, flamethrower, laser)"},
        {replaced(v, "\"category\": \"Special\"", "\"category\": 3"),
         "weapons[1].category: unknown value 3 (expected Weapon, Gun, Item, Special)"},
        {replaced(v, "\"kind\": \"light\"", "\"kind\": \"plasma\""),
         "weapons[1].projectile.kind: unknown value \"plasma\" (expected bullet, fire, light)"},
        {replaced(v, "\"scaleSpeed\": 0.2", "\"forceCount\": 3"),
         "weapons[1].projectile.forceCount: unknown key \"forceCount\" (expected kind, scaleSpeed, "
         "scoreAtk)"},
        {replaced(v, "\"scaleSpeed\": 0.2", "\"scaleSpeed\": 0"),
         "weapons[1].projectile.scaleSpeed: expected a number above 0 to 100, found 0"},
        {replaced(v, "\"kind\": \"bullet\", \"forceCount\": 60,", "\"kind\": \"bullet\","),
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
        {replaced(v, "\"scoreAtk\": 15}}", "\"scoreAtk\": 1.5}}"),
         "weapons[1].projectile.scoreAtk: expected a whole number, found 1.5"},
        {replaced(v, "\"id\": \"laser\"", "\"id\": \"pistol\""),
         "weapons[1].id: \"pistol\" is already the id of weapons[0]"},
        {replaced(v, "\"name\": \"Laser\"", "\"name\": \"Pistol\""),
         "weapons[1].name: \"Pistol\" is already the name of weapons[0]"},
        {replaced(v, "\"id\": \"laser\"", "\"id\": \"Laser Gun\""),
         "weapons[1].id: an id is lower case letters, digits, '_' and '-', found \"Laser Gun\""},
        {replaced(v, "\"name\": \"Laser\"", "\"name\": \" \""), "weapons[1].name: must not be empty"},
        {"{\"weapons\": []}", "weapons: expected at least one weapon"},
        {"{\"weapons\": {}}", "weapons: expected an array, found an object"},
        {"[]", "expected an object, found an array"},
        {"", "invalid JSON at line 1, column 0: syntax error while parsing value - unexpected end of input; "
             "expected "
             "'[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        auto parsed = content::parseWeaponCatalogue(c.text, "data/weapons.json");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "accepted:\n" << c.text;
        EXPECT_EQ(std::get<std::string>(parsed), "data/weapons.json: " + c.message);
    }
}

TEST(WeaponCatalogue, AMissingFileIsNamedWithTheReason) {
    auto loaded = content::loadWeaponCatalogue("/nonexistent/weapons.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_EQ(std::get<std::string>(loaded),
              "/nonexistent/weapons.json: cannot open the weapon catalogue (No such file or directory)");
}

} // namespace
