// Everything the game ships, registered with an engine: scenes, templates, sounds and catalogues.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

class ContentPreparation;

// The scene the game starts in.
const char* firstSceneName();

struct GameOptions {
    int startWeapon = 0; // the weapon selected when the battle starts
};

// Loads and validates the data files and registers scenes, templates and assets. False, with a
// message naming the file, the entry and the problem, when a data file is broken or an option does
// not fit the data. `started` is a preparation begun earlier (main starts one before it opens the
// audio device and physics); without one the data is read and the sounds are made here.
enum class ContentStatus { Ok, BrokenData, BadOption };
ContentStatus registerGameContent(engine::Engine& engine, std::string& error, const GameOptions& options = {},
                                  ContentPreparation* started = nullptr);

} // namespace content
