// The primitive models of the thrown knives, registered as "knife" (blade, guard, handle and pommel)
// and "kunai" (a leaf-shaped blade, a wrapped grip and a ring). Each lies along +z a little above the
// root, which sits on the floor point the player touched; the knife's start routine halves the root's
// scale, so the model is built at twice the size it shows. The parts hang under one child, "Spinner",
// whose animator turns them end over end about the knife's middle (disabled here; the throw switches
// it on).
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ModelKind> knifeModels();

} // namespace content
