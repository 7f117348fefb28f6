// The battle scene "game": the range, the ragdoll dummy, the manager object and the battle UI.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct AccessoryCatalogue;
void buildBattleScene(engine::Engine& engine, const AccessoryCatalogue& accessories);

} // namespace content
