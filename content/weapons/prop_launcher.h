// The launcher kind "prop": a launcher on a kinematic body that drops when released, throwing the
// entry's projectile (usually a breakable prop) from its model's muzzle with its own force. Its check
// asks for the score exactly when the thrown projectile carries something that takes it.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

LauncherKind propLauncher();

} // namespace content
