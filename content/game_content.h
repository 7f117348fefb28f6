// Everything the game ships, registered with an engine: scenes, templates, sounds and catalogues.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

// The scene the game starts in.
const char* firstSceneName();

// Loads and validates the data files and registers scenes, templates and assets. False, with a
// message naming the file, the entry and the problem, when a data file is broken.
bool registerGameContent(engine::Engine& engine, std::string& error);

} // namespace content
