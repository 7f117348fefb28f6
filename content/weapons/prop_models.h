// The models of the prop launchers, built from primitives: "catapult", a wooden throwing arm on a
// wheeled frame whose bucket is the muzzle.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<ModelKind> propModels();

} // namespace content
