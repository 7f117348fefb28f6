// Script commands of the game itself, added to the engine's table: "weapon N" selects weapon N for
// the next placement, as a weapon button would; "screenshot FILE" writes what the window shows.
#pragma once

#include "engine/automation/script_command.h"

#include <span>
#include <string>

namespace app {

std::span<const engine::ScriptCommand> gameCommands();

// Every script command, the engine's and the game's, one usage line each: the help's second part.
std::string scriptCommandsHelp();

} // namespace app
