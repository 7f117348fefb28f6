// The primitive models of the bows, registered by name: "longbow" (a tall wooden bow, an arrow on the
// string) and "crossbow" (a bow across a stock). Each stands on a launcher's root, which sits on the
// floor point the player touched and turns toward the dummy; the model points along +z and leaves its
// muzzle, the child "firePoint", just ahead of the collider, about as high as a gun's.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ModelKind> bowModels();

} // namespace content
