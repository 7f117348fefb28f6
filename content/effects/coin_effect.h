// The "FX/coin" template: a spinning gold coin that flies to the coin counter (coinMove).
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

engine::GameObject* buildCoinEffect(engine::Engine& engine);

} // namespace content
