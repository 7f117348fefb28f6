// What the rest of the program may ask of the renderer, whichever draws (OpenGL in a window, nothing
// headless): pictures of models for the game's buttons and shop (icons), and the finished frame for
// screenshots. Game code finds it as engine.service<Renderer>() and never names a backend, so a
// headless run takes the same path and gets sprites of the same names and sizes, only not drawn.
#pragma once

#include "engine/core/service.h"
#include "engine/ui/sprite.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// How a model is posed for an icon: the camera looks along `viewDirection` at the model's bounds
// and frames them with a little margin; the background stays transparent.
struct IconView {
    glm::vec3 viewDirection{-0.45f, -0.3f, -1.0f};
    float fieldOfView = 25.0f; // vertical, degrees
    float margin = 1.08f;
    glm::vec4 background{0.0f};
};

class Renderer : public Service {
public:
    static constexpr int kMaxIconSide = 4096;

    // `model` (its active subtree, wherever it lives: scene or template) alone, in a picture of
    // size.x × size.y pixels (each side clamped to 1..kMaxIconSide), as a sprite named
    // "icon:" + the model's name that an Image can show. Never null; a model that cannot be drawn
    // gives a transparent picture and a warning in the log.
    virtual std::shared_ptr<Sprite> renderIcon(GameObject& model, glm::ivec2 size,
                                               const IconView& view = {}) = 0;

    // What is drawn so far this frame, RGBA8, rows from the top, `size` the picture's. False when
    // nothing is drawn (headless) or the picture cannot be read.
    virtual bool readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) = 0;

protected:
    // The sprite every renderer hands out: named after the model, of the clamped size, no pixels yet.
    static std::shared_ptr<Sprite> iconSprite(const GameObject& model, glm::ivec2 size);
};

} // namespace engine
