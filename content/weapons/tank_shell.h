// The projectile kind "shell": the tank's round, a heavy bullet of a size that reads from across the
// range. Like "bullet" it is pushed once at launch and scores on its first collision with the body.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

ProjectileKind tankShell();

} // namespace content
