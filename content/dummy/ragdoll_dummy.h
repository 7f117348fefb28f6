// The practice dummy's physics: eleven bodies (41 kg) joined like a person, hanging from a stand by
// the top of its chest. Each part's object sits at the part's centre with its collider on it, so the
// look (dummy_look.h) can put meshes on the parts or below them.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Builds the dummy below `parent` (or at the scene root) with its feet's floor point at `position`,
// facing +z: "Head", "Chest", "Pelvis", "UpperArmL/R", "LowerArmL/R", "UpperLegL/R", "LowerLegL/R"
// (tagged "body") and the static "Stand" (a post behind at z = -0.6 and an arm to the chest's back).
// Returns the root, named "Dummy".
engine::GameObject* buildRagdollDummy(engine::Engine& engine, engine::GameObject* parent, glm::vec3 position);

// Where the chest hangs from, relative to the dummy's root.
inline constexpr glm::vec3 kDummyPinPoint{0.0f, 1.4f, 0.0f};

} // namespace content
