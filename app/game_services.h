// The services the game runs on: input and UI events, physics, audio (and, in a window, drawing).
#pragma once

namespace engine {
class Engine;
}

namespace app {

void addCoreServices(engine::Engine& engine, bool headless);

} // namespace app
