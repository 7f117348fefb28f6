// How the training dummy looks: canvas-coloured padded parts over its colliders, a wooden stand and a
// stitched face.
#pragma once

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

// Adds meshes that match every collider below the dummy's root.
void dressDummy(engine::Engine& engine, engine::GameObject& dummyRoot);
// Eyes, brows and a mouth on the front (+z) of a head of radius 0.12 centred on `head`.
void addDummyFace(engine::Engine& engine, engine::GameObject& head);

} // namespace content
