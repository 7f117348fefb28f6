// The launcher kind "tank": the marker that calls in the tank. Its block holds the tank's values; the
// build puts atkTankGun on the weapon's root and registers the tank itself, built from those values and
// the entry's projectile and muzzle effect, as the resource "atkTank" (one tank for the whole game: a
// second tank entry would call in the first one's tank). It also tells which of the entry's firing values
// the tank's launch would leave unread, or read and find missing.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

LauncherKind tankLauncher();

} // namespace content
