// The desktop interstitial: a full-screen card "AdCard" with a tip about a weapon or an accessory in
// the stored language, drawn with the game's UI over whatever scene is up, and its close button
// "CloseAdCard".
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// The card, built in the current scene; `tip` picks one of the tips (any number, wrapped round).
engine::GameObject* buildAdCard(engine::Engine& engine, int tip);

// Makes the engine's local advertising service show this card (in a window; headless runs leave the
// service without one, so it reports a card shown without drawing).
void installAdCard(engine::Engine& engine);

} // namespace content
