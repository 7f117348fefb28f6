// The OpenGL 3.3 renderer, an engine service. Each frame it draws the scene from Camera::main (every
// active, enabled MeshRenderer, lit by the scene's lights with one shadowed sun, hemisphere ambient
// and fog from the scene's Environment), world texts and particles, then every canvas in drawing
// order on top, and last the immediate-mode GUI entries of the frame. It needs a current GL context
// (the desktop platform makes one); headless runs simply never add it.
#pragma once

#include "engine/core/service.h"
#include "engine/ui/sprite.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// How a model is posed for an icon: the camera looks along `viewDirection` at the model's bounds
// and frames them with a little margin; the background stays transparent.
struct IconView {
    glm::vec3 viewDirection{-0.45f, -0.3f, -1.0f};
    float fieldOfView = 25.0f;
    float margin = 1.08f;
    glm::vec4 background{0.0f};
};

struct RenderStats {
    int meshesDrawn = 0; // mesh renderers that passed culling
    int drawCalls = 0;   // all passes
    int triangles = 0;   // main pass
    int shadowCasters = 0;
    int uiQuads = 0;
    int textTextures = 0;   // cached
    int textRasterized = 0; // texts drawn into new textures this frame (0 while nothing changes)
};

class GlRenderer final : public Service {
public:
    explicit GlRenderer(Engine& engine);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void render() override;   // scene and canvases
    void endFrame() override; // the immediate-mode GUI of this frame

    // Multisampling of the scene (1 turns it off); clamped to what the driver offers.
    void setMsaaSamples(int samples);
    int msaaSamples() const;
    bool shadowsEnabled() const;
    void setShadowsEnabled(bool enabled);
    const RenderStats& stats() const;

    // Draws `model` (its active subtree, wherever it lives: scene or template) alone into a
    // size×size picture and returns it as a sprite with pixels, ready for an Image.
    std::shared_ptr<Sprite> renderToTexture(GameObject& model, int size, const IconView& view = {});

    // Reads what is drawn so far in the default framebuffer's back buffer as RGBA8, rows from the top
    // (GL's rows come bottom-up). Needs the GL context current.
    static bool readBackBuffer(glm::ivec2 size, std::vector<uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
