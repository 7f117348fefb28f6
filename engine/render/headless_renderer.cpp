/*
 * Hands icon requests to iconSprite, leaving the view unused, and answers a frame read with
 * cleared outputs and false.
 */
#include "engine/render/headless_renderer.h"

namespace engine {

std::shared_ptr<Sprite> HeadlessRenderer::renderIcon(GameObject& model, glm::ivec2 size, const IconView&) {
    return iconSprite(model, size);
}

bool HeadlessRenderer::readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) {
    rgba.clear();
    size = {0, 0};
    return false;
}

} // namespace engine
