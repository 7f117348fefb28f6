// The particle projectiles, registered by name: "arcane", "facet" and "retro". Each is a small bullet
// whose visible body is a glow of particles with trails behind it, carrying the projectile-effect
// script of its name with its own muzzle flash and impact: the arcane impact is a timed chain (a
// flash, a ring, then embers), the facet one a spray of shards, the retro one a burst recoloured to
// the retro palette.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ProjectileKind> particleProjectiles();

} // namespace content
