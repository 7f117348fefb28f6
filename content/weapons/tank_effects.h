// The tank's muzzle effect, "cannonBlast": a wide burst of fire and sparks out of the barrel, big
// enough to read from across the range, that removes itself when its last particle has died.
#pragma once

#include "content/weapons/weapon_kinds.h"

namespace content {

EffectKind cannonBlast();

} // namespace content
