// The projectile kind the bows fire from the pool, registered by name: "arrow", a light shaft on a
// solid collider that flies under gravity, pays on its first touch of the dummy's body and sticks there.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ProjectileKind> bowProjectiles();

} // namespace content
