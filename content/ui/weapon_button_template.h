// The weapon button template "UI/btn" of the battle scene's selector: one card per weapon, copied by
// the battle manager at start-up. Its shape is what the weapon buttons' code relies on, by name and
// order: "btnAtkObj" (first, with the icon as its own first child), "btnUnlock" with the price text
// "piece", "btnAutoFire" with its label, and the countdown text "timeText". The card is drawn at
// kWeaponButtonSize and shown at the manager's scale of 1.5, so a list's grid cell is kWeaponButtonCell.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

inline constexpr const char* kWeaponButtonPath = "UI/btn";
inline constexpr glm::vec2 kWeaponButtonSize{100.0f, 128.0f};
inline constexpr float kWeaponButtonScale = 1.5f; // the manager's scale of each copy
inline constexpr glm::vec2 kWeaponButtonCell = kWeaponButtonSize * kWeaponButtonScale;

// Registers the template's builder once per engine and returns the built template.
engine::GameObject* weaponButtonTemplate(engine::Engine& engine);

} // namespace content
