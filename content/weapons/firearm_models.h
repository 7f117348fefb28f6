// The primitive models of the firearms that shoot bullets, registered by name, built as the models of
// content/weapons/gun_models.h are: each has the silhouette a player knows it by (the revolver's drum,
// the shotgun's twin barrels, the sniper's scope and bipod ...).
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

// "revolver", "smg", "shotgun", "rifle", "magnum" and "sniper".
std::vector<ModelKind> firearmModels();

} // namespace content
