// The primitive models of the guns, registered by name. Each is built under a gun's root, which sits on
// the floor point the player touched and turns toward the dummy; the model floats a little above it,
// points along +z and leaves its muzzle, the child "firePoint", just beyond the gun's collider so that
// what it fires starts clear of the gun.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

// "pistol", "flamethrower" and "laser".
std::vector<ModelKind> gunModels();

} // namespace content
