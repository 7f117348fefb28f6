// An object's world scale straight from the local scales on its chain, multiplied from the root down
// as the transform multiplies them for its world pose, so the two agree to the bit. The step checks
// every collider's scale (a growing beam rebuilds its shape); asking the transform for it would build
// the whole world pose of every moving collider just to read three numbers of it.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <glm/glm.hpp>

namespace engine::bullet {

inline glm::vec3 worldScale(const GameObject& object) {
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (depth == kMaxDepth) return object.transform().lossyScale();
        chain[depth++] = &o->transform();
    }
    glm::vec3 scale = chain[depth - 1]->localScale();
    for (int i = depth - 2; i >= 0; --i)
        scale = scale * chain[i]->localScale();
    return scale;
}

} // namespace engine::bullet
