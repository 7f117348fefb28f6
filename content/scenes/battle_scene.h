// The battle scene "game": the range, the ragdoll dummy, the manager object and the battle UI.
#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct AccessoryCatalogue;
struct WeaponCatalogue;

struct BattleSetup {
    const AccessoryCatalogue* accessories = nullptr;
    const WeaponCatalogue* weapons = nullptr;
    std::vector<engine::Ref<engine::GameObject>> weaponTemplates; // by weapon index
    int startWeapon = 0;                                          // the pointer control's first objNum
};

void buildBattleScene(engine::Engine& engine, const BattleSetup& setup);

} // namespace content
