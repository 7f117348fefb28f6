/*
 * Applies `enabled` to the mesh renderer once, at start; an object without one is left alone.
 */
#include "game/showcase/enable_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void EnableMesh::fields(engine::FieldVisitor& v) {
    v("enabled", enabled);
}

void EnableMesh::start() {
    if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->setEnabled(enabled);
}

} // namespace game
