// The practice range around the dummy: a wooden floor tagged "groud", back wall, targets painted on
// it, and the lights.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

engine::GameObject* buildRangeRoom(engine::Engine& engine);

} // namespace content
