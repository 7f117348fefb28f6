// The steps every launcher takes to put a pooled projectile in flight, and the random spread the placed
// launchers give it.
#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectsPooler;

// Plays `fxFire` (when set) at the muzzle, takes a copy of `projectile` from `pooler` (the auto-fire
// pool when `autoFire`) and places it, active, at the muzzle. An empty pool (or none at all) costs the
// shot, not the game: then there is nothing to return.
engine::GameObject* takePooledShot(const engine::Transform& muzzle, engine::GameObject* fxFire,
                                   ObjectsPooler* pooler, engine::GameObject* projectile, bool autoFire);

// Turns `projectile` by a random angle in [-piancha, piancha] about each of x, y and z, drawn in that order.
void spreadShot(engine::GameObject& projectile, float piancha);

} // namespace game
