// The launcher kind "gun": a gun on a kinematic body that drops when released, firing the entry's
// projectile from its model's muzzle. It also tells which of the entry's firing values the gun's launch
// would leave unread with that projectile, or read and find missing.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

LauncherKind gunLauncher();

} // namespace content
