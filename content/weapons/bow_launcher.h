// The launcher kind "bow": a bow on a kinematic body that drops when released, pushing the entry's
// projectile out of its model's muzzle with its own force. It also tells which of the entry's scores the
// bow's launch would leave unread with that projectile, or read and find missing.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

LauncherKind bowLauncher();

} // namespace content
