// The primitive models of the heavy and the energy guns, registered by name, built as the models of
// content/weapons/gun_models.h are: the minigun's ring of barrels, the napalm launcher's fuel canisters,
// the blaster's glowing fins and the railgun's rails with their coils.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

// "minigun", "napalm", "blaster" and "railgun".
std::vector<ModelKind> heavyGunModels();

} // namespace content
