// The weapon catalogue: every weapon of the battle scene in weapon-index order, with its category, unlock
// price, model and the firing values of its gun and projectile, read from content/data/weapons.json and
// checked before the game starts.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

// The weapon categories of the selector, stored as these integers (Weapon 0, Gun 1, Item 2, Special 3).
enum class WeaponCategoryCode { Weapon = 0, Gun = 1, Item = 2, Special = 3 };

// Which of the primitive models in content/weapons a weapon wears.
enum class WeaponModel { Pistol, Flamethrower, Laser };

// What the gun fires: a pushed physical bullet, a pushed trigger flame, or a growing trigger beam.
enum class ProjectileKind { Bullet, Fire, Light };

struct GunValues {
    float atkCD = 0;      // seconds between shots
    float forceCount = 0; // the push handed to bullets for their next launch
    float piancha = 0;    // largest random deviation per Euler angle, degrees
    int scoreAtk = 10;
};

struct ProjectileValues {
    ProjectileKind kind = ProjectileKind::Bullet;
    float forceCount = 0; // the push of a fresh copy's first launch (bullet and fire)
    float scaleSpeed = 0; // growth of the beam per physics step (light)
    int scoreAtk = 10;
};

struct WeaponEntry {
    std::string id;   // lower case, used in template paths: "weapons/" + id
    std::string name; // shown to the player
    WeaponCategoryCode category = WeaponCategoryCode::Gun;
    int price = 0; // coins to unlock; weapon 0 is free
    WeaponModel model = WeaponModel::Pistol;
    GunValues gun;
    ProjectileValues projectile;
};

struct WeaponCatalogue {
    std::vector<WeaponEntry> weapons; // by weapon index; at least one
};

// Parses and validates; on any problem returns an error text naming the file, the entry (e.g.
// "weapons[2].projectile.scaleSpeed") and the problem.
std::variant<WeaponCatalogue, std::string> loadWeaponCatalogue(const std::string& path);
std::variant<WeaponCatalogue, std::string> parseWeaponCatalogue(std::string_view jsonText,
                                                                const std::string& fileNameForMessages);

// The shipped catalogue: RR_DATA_DIR "/weapons.json", where the environment variable RR_DATA_DIR, when set
// and not empty, replaces the built-in data folder.
std::string weaponCataloguePath();

} // namespace content
