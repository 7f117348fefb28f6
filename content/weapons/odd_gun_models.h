// The primitive models of the odder guns, registered by name, built as the models of
// content/weapons/gun_models.h are: the musket's long wooden stock, the nail gun's yellow body and
// battery, the flare gun's orange wide bore, the freeze ray's coolant tank and icy rings and the grenade
// launcher's drum.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

// "musket", "nailgun", "flaregun", "freezeray" and "grenadelauncher".
std::vector<ModelKind> oddGunModels();

} // namespace content
