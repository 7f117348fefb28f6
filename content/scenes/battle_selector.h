// The battle scene's weapon selector: the button that opens it, the panel with its category tabs, the
// four weapon lists and their page buttons, the unlock windows (no money, new weapon) and the battle's
// text table; it fills the battle manager's fields for them. The weapon buttons themselves are made by
// the manager at start-up from the "UI/btn" template (content/ui/weapon_button_template.h).
#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {
class gameManage;
}

namespace content {

struct WeaponCatalogue;
class UiBuilder;

// `canvas` is the battle screen's canvas; the unlock windows get a canvas of their own, in front.
void buildWeaponSelector(engine::Engine& engine, UiBuilder& ui, engine::GameObject& canvas,
                         game::gameManage& manager, const WeaponCatalogue* weapons,
                         const std::vector<engine::Ref<engine::GameObject>>& weaponTemplates);

} // namespace content
