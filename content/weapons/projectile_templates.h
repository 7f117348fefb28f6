// The projectile kinds the guns fire from the pool, registered by name: "bullet" (a small fast body that
// scores on a collision), "fire" (a pushed trigger ball) and "light" (a laser beam: a kinematic trigger
// that stretches along its +z from its root, with its tip marked by the child "hitPoint").
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ProjectileKind> gunProjectiles();

} // namespace content
