// The picture of an accessory that the shop's Buy button shows: the accessory's model drawn by the
// renderer's icon interface, alone and unturned (whichever way the player has spun the dummy), once per
// engine, and kept in the resource store under "icons/accessories/" + type + "_" + item. Headless runs
// get the renderer's sprite of the same name ("icon:" + the item's name) without pixels.
#pragma once

#include "engine/ui/sprite.h"

#include <memory>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

// None without a renderer.
std::shared_ptr<const engine::Sprite> accessoryIcon(engine::Engine& engine, const engine::GameObject& item,
                                                    int type, int index);

} // namespace game
