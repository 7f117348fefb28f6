// The short particle effects weapons spawn: a muzzle flash at each shot and a spray of sparks at a hit.
// Each copy plays once and removes itself when its last particle has died.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// A quick cone of sparks along the muzzle's forward axis.
engine::GameObject* buildMuzzleEffect(engine::Engine& engine, std::string name, const glm::vec3& color);
// A burst of sparks in every direction that falls a little.
engine::GameObject* buildHitEffect(engine::Engine& engine, std::string name, const glm::vec3& color);

// The two as the data names them: "muzzleFlash" and "hitSparks".
std::vector<EffectKind> weaponEffects();

} // namespace content
