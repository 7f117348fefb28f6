// What the launcher kinds "gun", "bow" and "prop" share: the same values, the same held body and the
// same way of giving the entry's values to the launcher, and the same way of telling a value the launch
// never reads, or reads and finds missing.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {
class AimedLauncher;
}

namespace content {

// atkCD, forceCount (given `forcePresence`), piancha, scoreAtk and fxFire.
std::vector<ValueRule> aimedLauncherValues(ValueRule::Presence forcePresence);

// A kinematic body of `mass` with the model's box collider: held, the launcher follows the finger; on
// release the body turns dynamic and the launcher drops.
void addHeldBody(const LauncherParts& parts, float mass);

// Gives `launcher` the entry's values, its projectile, its model's muzzle and its fire effect.
void giveLauncherValues(game::AimedLauncher& launcher, const LauncherParts& parts);

// Whether the launch reads a value decides whether the entry must give it or must not.
void expectValue(std::vector<ValueProblem>& problems, const KindValues& values, std::string_view key,
                 const std::string& path, bool read, const std::string& why);

// The projectile's own score counts only where the launch does not overwrite it first: `taker` is the
// component whose score the `launcher` (its kind's name) replaces, `a` names the projectile.
void expectOwnScore(std::vector<ValueProblem>& problems, const WeaponEntry& entry,
                    engine::GameObject& projectile, const ProjectileKind* projectileKind,
                    const engine::Component* taker, const std::string& launcher, const std::string& a);

} // namespace content
