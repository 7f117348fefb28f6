// The weapon templates of the battle scene, one per catalogue entry, by weapon index. Each is built from
// the kinds its entry names: the model under the root (with a WeaponItem of the entry's category, and an
// autoFireCD on a gun-category weapon), then the effects and the projectile, then the launcher. The
// resource store holds them under "weapons/" + id (+ "/projectile", "/fxFire", "/fxHit"): every weapon
// fires a projectile template of its own.
#pragma once

#include "content/catalogue/weapon_catalogue.h"
#include "engine/core/ref.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Registers the builders (once per engine) and returns the built weapon roots by weapon index; or, when
// a launcher finds a value of its entry that no code would read or one it needs missing, a message
// naming the catalogue's file, the entry and the problem. A scene builder may call it at every load:
// built templates are reused.
std::variant<std::vector<engine::Ref<engine::GameObject>>, std::string>
registerWeaponTemplates(engine::Engine& engine, const WeaponCatalogue& catalogue,
                        const WeaponKinds& kinds = shippedWeaponKinds());

std::string weaponTemplatePath(const WeaponEntry& weapon);

} // namespace content
