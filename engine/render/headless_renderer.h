// The renderer of a headless run: draws nothing and costs next to nothing, but answers like the real
// one, so game code that asks for icons runs the same path and the automation sees the same sprites
// (named "icon:" + the model's name, of the asked size) without a window.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class HeadlessRenderer final : public Renderer {
public:
    // A sprite of the right name and size with no pixels: nothing would ever show them.
    std::shared_ptr<Sprite> renderIcon(GameObject& model, glm::ivec2 size,
                                       const IconView& view = {}) override;
    // Nothing is drawn, so there is no frame to read.
    bool readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) override;
};

} // namespace engine
