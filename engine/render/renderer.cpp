/*
 * Makes the blank sprite for a model's icon, forcing each side into range: 0 × 5000 becomes 1 ×
 * 4096.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Renderer::iconSprite(const GameObject& model, glm::ivec2 size) {
    return std::make_shared<Sprite>("icon:" + model.name(),
                                    glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxIconSide)));
}

} // namespace engine
