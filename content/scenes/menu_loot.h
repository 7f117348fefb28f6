// The menu's loot boxes: the three box buttons of the loot box panel bound to the manager, and the
// loot box view that opens a bought box: Loot_Box_FX with its effects, light and slots beside the
// loot chest, and the view's panel with the box's tier, the odds information and the way back.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {
class gameManage_charSelect;
}

namespace content {

struct AccessoryCatalogue;
struct MenuLayout;

// The chest's opening, added to the loot chest's template: the chest rattles, then its lid swings
// open on a hinge at its back and stays open.
void addLootChestOpening(engine::Engine& engine, engine::GameObject& chest);

// Builds the view and binds the panel's box buttons; the view's labels join `m`'s mirrors, to be
// wired with the menu's other mirrors.
void buildLootBoxes(engine::Engine& engine, MenuLayout& m, game::gameManage_charSelect& manager,
                    const AccessoryCatalogue& accessories);

} // namespace content
