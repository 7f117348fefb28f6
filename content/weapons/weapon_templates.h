// The weapon templates of the battle scene, one per catalogue entry, by weapon index. Each is a gun on a
// kinematic body with its model, muzzle "firePoint", muzzle flash and projectile, all held by the
// resource store under "weapons/" + id (+ "/projectile", "/fxFire", "/fxHit").
#pragma once

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Registers the builders (once per engine) and returns the built weapon roots by
// weapon index. A scene builder may call it at every load: built templates are reused.
std::vector<engine::Ref<engine::GameObject>> registerWeaponTemplates(engine::Engine& engine,
                                                                     const WeaponCatalogue& catalogue);

std::string weaponTemplatePath(const WeaponEntry& weapon);

} // namespace content
