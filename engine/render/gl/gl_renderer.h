// The OpenGL 3.3 renderer, an engine service. Each frame it draws the scene from Camera::main (every
// active, enabled MeshRenderer, lit by the scene's lights with one shadowed sun, hemisphere ambient
// and fog from the scene's Environment), world texts and particles, then every canvas in drawing
// order on top, and last the immediate-mode GUI entries of the frame. It needs a current GL context
// (the desktop window makes one); headless runs use the HeadlessRenderer instead. Icons are drawn
// with the same scene pass into a framebuffer of their own, under a studio light rig.
#pragma once

#include "engine/render/renderer.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Engine;

struct RenderStats {
    int meshesDrawn = 0; // mesh renderers that passed culling
    int drawCalls = 0;   // all passes
    int triangles = 0;   // main pass
    int shadowCasters = 0;
    int skinnedMeshes = 0; // skinned renderers that passed culling
    int skinnedBones = 0;  // bone matrices in the frame's palette
    int uiQuads = 0;
    int textTextures = 0;   // cached
    int textRasterized = 0; // texts drawn into new textures this frame (0 while nothing changes)
};

class GlRenderer final : public Renderer {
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

    // The model drawn alone into a framebuffer of the icon's size; the sprite carries its pixels.
    std::shared_ptr<Sprite> renderIcon(GameObject& model, glm::ivec2 size,
                                       const IconView& view = {}) override;
    // The back buffer of the window at the engine's screen size.
    bool readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) override;

    // Reads what is drawn so far in the default framebuffer's back buffer as RGBA8, rows from the top
    // (GL's rows come bottom-up). Needs the GL context current.
    static bool readBackBuffer(glm::ivec2 size, std::vector<uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
