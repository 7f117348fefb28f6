// The weapons of the worst battle load, found in the shipped catalogue by what they are (the pistol,
// a launcher kind, the component their projectile carries), never by their index, so the benches
// follow the catalogue as it grows: the worst battle and the soak place the same families.
#pragma once

#include "bench/support/component_fields.h"
#include "content/catalogue/weapon_catalogue.h"
#include "content/weapons/weapon_templates.h"
#include "engine/core/engine.h"
#include "game/weapons/weapon_item.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bench_support {

// Weapon indices; -1 where the catalogue has none of that family.
struct WorstLoad {
    int pistol = -1, bow = -1, knife = -1, tank = -1;
    int breakingProp = -1;            // the first prop launcher whose props break on the dummy
    std::vector<int> props;           // every prop launcher
    int effectGuns[3] = {-1, -1, -1}; // the first gun firing each particle projectile
    std::vector<int> autoFireGuns;    // gun-category weapons, the fastest-firing first
};

inline constexpr const char* kEffectScripts[3] = {"ArcaneProjectileScript", "FacetProjectileScript",
                                                  "RetroProjectileScript"};

inline WorstLoad findWorstLoad(engine::Engine& engine, const content::WeaponCatalogue& catalogue) {
    WorstLoad load;
    for (size_t i = 0; i < catalogue.weapons.size(); ++i) {
        const content::WeaponEntry& entry = catalogue.weapons[i];
        const std::string& kind = entry.launcher.kind;
        const std::string projectilePath = content::weaponTemplatePath(entry) + "/projectile";
        engine::GameObject* shot = engine.resources().hasTemplate(projectilePath)
                                       ? engine.resources().loadTemplate(projectilePath)
                                       : nullptr;
        const int index = int(i);
        if (entry.id == "pistol") load.pistol = index;
        if (kind == "bow" && load.bow < 0) load.bow = index;
        if (kind == "prop") load.props.push_back(index);
        if (kind == "prop" && shot && carries(*shot, "destruction") && load.breakingProp < 0)
            load.breakingProp = index;
        if (kind == "knife" && load.knife < 0) load.knife = index;
        if (kind == "tank" && load.tank < 0) load.tank = index;
        for (int s = 0; s < 3; ++s)
            if (kind == "gun" && shot && carries(*shot, kEffectScripts[s]) && load.effectGuns[s] < 0)
                load.effectGuns[s] = index;
        if (entry.category == game::WeaponCategory::Gun) load.autoFireGuns.push_back(index);
    }
    std::stable_sort(load.autoFireGuns.begin(), load.autoFireGuns.end(), [&](int a, int b) {
        return catalogue.weapons[size_t(a)].launcher.values.number("atkCD") <
               catalogue.weapons[size_t(b)].launcher.values.number("atkCD");
    });
    return load;
}

} // namespace bench_support
