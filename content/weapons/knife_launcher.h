// The launcher kind "knife": a knife that is itself the pooled projectile. Its template is held on a
// kinematic body with its collider off until the throw, and carries the entry's force, score and hit
// effect. Whatever the knife kind declares, its throw reads.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

LauncherKind knifeLauncher();

} // namespace content
