// The launcher kinds that the catalogue can already describe but the game cannot build yet: "prop"
// (the prop launcher). An entry of one of them is refused until its builder joins the kind.
#pragma once

#include "content/weapons/weapon_kinds.h"

#include <vector>

namespace content {

std::vector<LauncherKind> launchersToCome();

} // namespace content
