// Script commands of the game itself, beside the engine's own.
#pragma once

namespace engine {
class Engine;
class ScriptRunner;
} // namespace engine

namespace app {

// "weapon N": selects weapon N for the next placement, as a weapon button would.
void addGameCommands(engine::ScriptRunner& runner, engine::Engine& engine);

} // namespace app
