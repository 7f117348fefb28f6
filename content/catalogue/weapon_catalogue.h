// The weapon catalogue: every weapon of the battle scene in weapon-index order, with its selector category,
// unlock price, model, launcher and projectile, and the length of an auto-fire run, read from
// content/data/weapons.json and checked before the game starts. Which launchers, projectiles, models and
// effects an entry may name, and which values each of their blocks holds, is what the kinds registered in
// content/weapons/weapon_kinds.h declare.
#pragma once

#include "content/weapons/weapon_kinds.h"
#include "game/weapons/weapon_item.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace content {

struct WeaponEntry {
    std::string id;   // lower case, used in template paths: "weapons/" + id
    std::string name; // shown to the player
    game::WeaponCategory category = game::WeaponCategory::Gun;
    int price = 0;     // coins to unlock; weapon 0 is free
    std::string model; // a registered model
    // The block named after its launcher kind ("gun": {...}); `launcher.kind` is that name.
    KindBlock launcher;
    // Absent exactly for a launcher that is its own projectile.
    std::optional<KindBlock> projectile;
};

// How long an auto-fire run lasts when the file does not say.
inline constexpr double kDefaultAutoFireCD = 30;
// The longest run the file may ask for: an hour is already far past what keeps a spot interesting.
inline constexpr double kMaxAutoFireCD = 3600;

struct WeaponCatalogue {
    std::string file;                 // where it was read from, for the messages of later checks
    std::vector<WeaponEntry> weapons; // by weapon index; at least one
    // Seconds an auto-fire copy of a gun works on its spot, and the countdown of its button
    // ("autoFireCD" at the top of the file).
    float autoFireCD = float(kDefaultAutoFireCD);
};

// Parses and validates against `kinds`; on any problem returns an error text naming the file, the entry
// (e.g. "weapons[2].projectile.scaleSpeed") and the problem.
std::variant<WeaponCatalogue, std::string>
loadWeaponCatalogue(const std::string& path, const WeaponKinds& kinds = shippedWeaponKinds());
std::variant<WeaponCatalogue, std::string>
parseWeaponCatalogue(std::string_view jsonText, const std::string& fileNameForMessages,
                     const WeaponKinds& kinds = shippedWeaponKinds());

// The shipped catalogue: RR_DATA_DIR "/weapons.json", where the environment variable RR_DATA_DIR, when set
// and not empty, replaces the built-in data folder.
std::string weaponCataloguePath();

} // namespace content
