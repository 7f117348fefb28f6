// The weapon icons of the selector (the battle manager's wqImage): each weapon template's model drawn
// by the renderer's icon interface, once per engine, and kept in the resource store under
// "icons/" + the weapon's id. Headless runs get the renderer's sprites of the same names without pixels.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct WeaponCatalogue;

// By weapon index; none for an empty template or without a renderer.
std::vector<std::shared_ptr<const engine::Sprite>>
weaponIcons(engine::Engine& engine, const WeaponCatalogue& catalogue,
            const std::vector<engine::Ref<engine::GameObject>>& templates);

} // namespace content
