// The models of the guns that fire particle projectiles: "arcaneWand" (a staff-like wand with a violet
// crystal), "facetBlaster" (a chunky blaster with a green gem in its prongs) and "retroRaygun" (a
// finned ray gun of the old films, red and chrome).
// Each muzzle stands clear of its gun's collider by more than a projectile's radius, so that a shot
// does not start touching the gun that fired it.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ModelKind> particleGunModels();

} // namespace content
