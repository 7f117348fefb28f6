/*
 * Draws a frame in two steps: render prepares a framebuffer, lets the scene pass collect and draw
 * what the main camera shows, resolves the result into the window and lays the canvases on top;
 * endFrame later adds the immediate-mode buttons. Impl owns the context token and the text cache,
 * which the scene and UI passes share. Drawing and reading stop early when the token's window is
 * closed. renderIcon borrows the same scene pass for framebuffers of its own and so replaces the
 * collected lists, which render fills again before it draws with a camera.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/text_cache.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/ui/gui.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {

using namespace gl;

namespace {

// A colour and depth target of a given size, multisampled or not, that can resolve into a plain one.
struct RenderTarget {
    // Zero means "not created". There is no destructor, so whoever holds a target must call
    // release while the context is still current.
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};
    int samples = 0;

    // Resets the names to zero after deleting them, so a second call, or one on a target that was
    // never built, does nothing.
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        size = {0, 0};
    }
    // Rebuilds only when the size or sample count changes. A rebuild leaves the new framebuffer
    // bound while the early return binds nothing, so callers bind the target themselves. After a
    // failure nothing is kept, and the next call tries again.
    bool ensure(glm::ivec2 want, int wantSamples) {
        if (fbo && size == want && samples == wantSamples) return true;
        release();
        size = want;
        samples = wantSamples;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A count of 0 asks for plain storage, which is what 1 sample means here. Colour and depth
        // take the same count, because a framebuffer with mixed sample counts is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, want.x,
                                         want.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24,
                                         want.x, want.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) release();
        return ok;
    }
};

// Swaps row y with its mirror row in place. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2
// stays.
void flipRows(std::vector<uint8_t>& rgba, glm::ivec2 size) {
    size_t stride = size_t(size.x) * 4;
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(rgba.begin() + long(stride * size_t(y)), rgba.begin() + long(stride * size_t(y + 1)),
                         rgba.begin() + long(stride * size_t(size.y - 1 - y)));
}

} // namespace

// The member order matters: the token exists before the cache and both passes that receive it, and
// it is destroyed after them. Building an Impl makes GL calls, so the context has to be current by
// then.
struct GlRenderer::Impl {
    Engine& engine;
    std::shared_ptr<ContextToken> token = newContextToken();
    TextCache texts{token};
    ScenePass scene{token, texts};
    UiPass ui{token, texts};
    RenderTarget target;
    int maxSamples = 1;
    int samples = 4;
    RenderStats stats;
    uint64_t frame = 0;
    // The cache's running count of rasterised texts at the start of the frame; subtracting it
    // later gives the texts drawn anew in this frame.
    int rasterizedMark = 0;
    bool warnedTarget = false;
    bool windowHasDepth = false;

    explicit Impl(Engine& e) : engine(e) {
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples = std::max(maxSamples, 1);
        // The default of 4 is a wish: on a driver that offers 2 it becomes 2.
        samples = std::min(samples, maxSamples);
        // On a software rasteriser 4× multisampling costs half again the frame (200 lit cubes at
        // 1280×720 on llvmpipe: about 21 ms instead of 14), which breaks the 60 fps budget; there it
        // starts off and setMsaaSamples turns it on (screenshots, for instance).
        std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
            if (renderer.find(soft) != std::string::npos) samples = 1;
        // Without multisampling the scene goes straight into the window, which saves copying every
        // pixel once more each frame; that needs the window to have a depth buffer of its own.
        GLint depthBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits);
        // If the query fails, the window counts as having no usable depth, and the scene then goes
        // through a target of its own even without multisampling.
        windowHasDepth = glGetError() == GL_NO_ERROR && depthBits >= 16;
    }
    // Runs before the members are destroyed, so the token can still be asked. When the context is
    // gone its objects went with it, and there is nothing to delete.
    ~Impl() {
        if (isCurrent(token)) target.release();
    }

    // The framebuffer the scene is drawn into: the window's own, or a multisampled one to resolve.
    bool prepareTarget(glm::ivec2 size, GLuint& fbo) {
        // A result of 0 names the window itself, and render takes it to mean that no resolve step
        // is needed.
        fbo = 0;
        if (samples <= 1 && windowHasDepth) {
            // Turning multisampling off frees the big buffers at the next frame instead of keeping
            // them unused.
            target.release();
            return true;
        }
        if (target.ensure(size, samples)) {
            fbo = target.fbo;
            return true;
        }
        // Some drivers refuse multisampled targets of some sizes; a plain one still draws the game.
        if (samples > 1 && (windowHasDepth || target.ensure(size, 1))) {
            // The lower count is stored, so the refused size is not tried again in each frame, and
            // msaaSamples reports 1 from here on.
            samples = 1;
            fbo = windowHasDepth ? 0 : target.fbo;
            return true;
        }
        // This path is reached again in each frame that fails, so the flag limits the message to
        // one.
        if (!warnedTarget) log::warning("the renderer cannot create its framebuffer; nothing is drawn");
        warnedTarget = true;
        return false;
    }
};

// The passes are built inside Impl, before the token is made the current one. Shaders that fail to
// build give a warning and no exception; the scene pass then skips its drawing.
GlRenderer::GlRenderer(Engine& engine) {
    impl_ = std::make_unique<Impl>(engine);
    setCurrentContext(impl_->token);
    if (!impl_->scene.ready() || !impl_->ui.ready())
        log::warning("the renderer's shaders did not build; see above");
}

GlRenderer::~GlRenderer() {
    // The passes delete their GL objects only while their token is current, so they must go before
    // the token is cleared on the next line.
    impl_.reset();
    setCurrentContext(nullptr);
}

void GlRenderer::setMsaaSamples(int samples) {
    // No buffer changes here; the next render sees the new count in prepareTarget and rebuilds the
    // target then.
    impl_->samples = std::clamp(samples, 1, impl_->maxSamples);
}
int GlRenderer::msaaSamples() const {
    return impl_->samples;
}
bool GlRenderer::shadowsEnabled() const {
    return impl_->scene.shadowsEnabled;
}
void GlRenderer::setShadowsEnabled(bool enabled) {
    impl_->scene.shadowsEnabled = enabled;
}
const RenderStats& GlRenderer::stats() const {
    return impl_->stats;
}

// Without a main camera the window is still cleared and the canvases are still drawn. If the
// window is closed or no framebuffer can be made, it returns before drawing anything.
void GlRenderer::render() {
    Impl& m = *impl_;
    setCurrentContext(m.token);
    if (!isCurrent(m.token)) return; // the window is closed
    ++m.frame;
    // Cleared before the framebuffer check, so a frame that draws nothing reports zeros and not
    // the numbers of the last one.
    m.stats = {};
    m.rasterizedMark = m.texts.rebuilds();
    glm::ivec2 size = m.engine.screenSize();
    GLuint sceneFbo = 0;
    if (!m.prepareTarget(size, sceneFbo)) return;

    Camera* camera = Camera::main(m.engine);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, size.x, size.y);
    glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, so a mask left off by an earlier pass would keep the old depth
    // values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        m.scene.collectScene(m.engine, m.frame);
        Lighting lighting = ScenePass::sceneLighting(m.engine);
        // Taking the cleared colour as fog lets distant shapes fade into the background. It is
        // converted because the lighting colours are held in linear space.
        if (lighting.fogFromCamera) lighting.fogColor = srgbToLinear(glm::vec3(background));
        SceneView view;
        view.view = camera->viewMatrix();
        view.projection = camera->projectionMatrix();
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
        view.nearClip = camera->nearClip;
        view.farClip = camera->farClip;
        view.fieldOfView = camera->fieldOfView;
        view.aspect = camera->aspect();
        m.scene.draw(view, lighting, sceneFbo, size, m.stats);
    }
    if (sceneFbo) {
        // A multisampled source can be resolved only between rectangles of equal size, which holds
        // because the target was made at the screen size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    m.ui.begin(size);
    m.ui.drawCanvases(m.engine, m.frame);
    m.ui.drawFocus(m.engine);
    m.ui.end(m.stats);
    // Eviction waits until the frame is drawn, because the collected world texts hold pointers to
    // textures in this cache.
    m.texts.evict(m.frame);
    m.stats.textTextures = int(m.texts.size());
    m.stats.textRasterized = m.texts.rebuilds() - m.rasterizedMark;
}

// Draws over what is already in the window, without clearing it. With no buttons it leaves before
// touching any GL state.
void GlRenderer::endFrame() {
    Impl& m = *impl_;
    GuiLayer* layer = m.engine.service<GuiLayer>();
    if (!layer || layer->buttons().empty()) return;
    setCurrentContext(m.token);
    if (!isCurrent(m.token)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.ui.begin(m.engine.screenSize());
    for (const GuiButton& b : layer->buttons()) {
        glm::vec4 face =
            b.pressed ? glm::vec4(0.16f, 0.15f, 0.14f, 0.92f) : glm::vec4(0.26f, 0.24f, 0.22f, 0.88f);
        float radius = std::min(b.rect.height * 0.25f, 10.0f);
        // The border is the pale rectangle that stays visible around the face. The face is inset
        // by one pixel, and its radius is one less so that the corners stay parallel.
        m.ui.rect(b.rect, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), radius);
        m.ui.rect({b.rect.x + 1, b.rect.y + 1, b.rect.width - 2, b.rect.height - 2}, face,
                  std::max(radius - 1, 0.0f));
        // Label size follows the button height within limits: a height of 50 gives 21 pixels, 20
        // gives 8 and is raised to 10, and 120 gives 50 and is cut to 40.
        int px = std::clamp(int(b.rect.height * 0.42f), 10, 40);
        m.ui.text(b.label, b.rect, px, false, glm::vec4(0.97f, 0.95f, 0.9f, 1.0f), 1, 1, false, 1.0f,
                  m.frame);
    }
    m.ui.end(m.stats);
    m.stats.textTextures = int(m.texts.size());
    // Measured from the same mark as in render, so this replaces the earlier number with the total
    // for the scene, canvases and buttons together.
    m.stats.textRasterized = m.texts.rebuilds() - m.rasterizedMark;
}

// Returns a sprite in every case. If something fails, its pixels stay fully transparent and a
// warning tells why.
std::shared_ptr<Sprite> GlRenderer::renderIcon(GameObject& model, glm::ivec2 size, const IconView& iconView) {
    Impl& m = *impl_;
    setCurrentContext(m.token);
    std::shared_ptr<Sprite> sprite = iconSprite(model, size);
    // The size is read back from the sprite, since iconSprite settles the final dimensions.
    const glm::ivec2 dim = sprite->pixelSize;
    sprite->pixels.assign(size_t(dim.x) * size_t(dim.y) * 4, 0);
    if (!isCurrent(m.token)) {
        log::warning("cannot draw the icon of '" + model.name() + "': the window is closed");
        return sprite;
    }

    // Two targets are needed because glReadPixels cannot read a multisampled framebuffer: the
    // model is drawn into one and resolved into the other. Each exit below releases both by hand.
    RenderTarget multi, plain;
    if (!plain.ensure(dim, 1) || !multi.ensure(dim, m.samples)) {
        log::warning("cannot draw the icon of '" + model.name() + "': no framebuffer");
        plain.release();
        multi.release();
        return sprite;
    }
    m.scene.collectSubtree(model, m.frame);
    Bounds bounds;
    // Bounds come from mesh items, so a model that holds just texts or particles is reported as
    // empty too.
    if (!m.scene.collectedBounds(bounds)) {
        log::warning("the icon of '" + model.name() + "' is empty: it has no mesh to draw");
        plain.release();
        multi.release();
        return sprite;
    }
    glm::vec3 dir = glm::length(iconView.viewDirection) > 0 ? glm::normalize(iconView.viewDirection)
                                                            : glm::vec3(0, 0, -1);
    // A view straight up or down is parallel to the y axis, and the cross product below would
    // vanish; z serves as up there.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 right = glm::normalize(glm::cross(dir, up)), camUp = glm::cross(right, dir);
    // The nearest camera distance at which every corner of the model's boxes fits the view (with
    // the margin), aimed at the middle of the boxes as seen across the view.
    std::vector<glm::vec3> corners = m.scene.collectedCorners();
    float fov = std::clamp(iconView.fieldOfView, 1.0f, 120.0f);
    const float aspect = float(dim.x) / float(dim.y);
    // Dividing by the margin narrows the view used for fitting. With 60 degrees and a margin of
    // 1.25 the tangent drops from 0.577 to 0.462, so the model fills at most 80 percent of the
    // height.
    const float tanHalfUp = std::tan(glm::radians(fov) * 0.5f) / std::max(iconView.margin, 0.1f);
    const float tanHalfAcross = tanHalfUp * aspect;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : corners) {
        glm::vec2 across(glm::dot(c, right), glm::dot(c, camUp));
        lo = glm::min(lo, across);
        hi = glm::max(hi, across);
    }
    glm::vec3 center = bounds.center();
    // Shifts the centre across the view only; its depth stays that of the box centre. If the
    // corners span -1 to 3 along right and the centre lies at 0.5, it moves by 0.5 to reach 1.
    center += right * (0.5f * (lo.x + hi.x) - glm::dot(center, right)) +
              camUp * (0.5f * (lo.y + hi.y) - glm::dot(center, camUp));
    float distance = 0.0f, depthSpan = 0.0f;
    for (const glm::vec3& c : corners) {
        glm::vec3 p = c - center;
        // The distance at which this corner sits on the edge of the view, across or up.
        float fit =
            std::max(std::abs(glm::dot(p, right)) / tanHalfAcross, std::abs(glm::dot(p, camUp)) / tanHalfUp);
        // A corner nearer to the camera than the centre has a negative dot product and needs more
        // distance. With a fit of 2 and a corner 1 unit towards the camera, the camera must stand
        // 3 away.
        distance = std::max(distance, fit - glm::dot(p, dir));
        depthSpan = std::max(depthSpan, std::abs(glm::dot(p, dir)));
    }
    // Keeps the eye in front of the nearest corner, and apart from the centre even for a model
    // without extent, since lookAt needs two different points.
    distance = std::max(distance, depthSpan + 0.01f);
    glm::vec3 eye = center - dir * distance;

    SceneView view;
    view.view = glm::lookAt(eye, center, up);
    // The clip planes hug the model with a tenth of slack: distance 5 and span 1 give 3.9 and
    // 6.11. The floor keeps the near plane positive, as a perspective matrix requires.
    view.nearClip = std::max(distance - depthSpan * 1.1f, 0.005f);
    view.farClip = distance + depthSpan * 1.1f + 0.01f;
    view.projection = glm::perspective(glm::radians(fov), aspect, view.nearClip, view.farClip);
    view.position = eye;
    view.forward = dir;
    view.fieldOfView = fov;
    view.aspect = aspect;
    // A studio rig: warm key from the upper left, cool fill, soft ambient; no fog, no shadow.
    Lighting lighting;
    lighting.suns.push_back(
        {glm::normalize(dir - camUp * 0.8f + right * 0.5f), glm::vec3(1.0f, 0.95f, 0.86f), false});
    lighting.suns.push_back(
        {glm::normalize(dir + camUp * 0.3f - right * 0.9f), glm::vec3(0.25f, 0.3f, 0.38f), false});
    lighting.sky = glm::vec3(0.32f, 0.34f, 0.38f);
    lighting.ground = glm::vec3(0.2f, 0.18f, 0.16f);

    glBindFramebuffer(GL_FRAMEBUFFER, multi.fbo);
    glViewport(0, 0, dim.x, dim.y);
    glClearColor(iconView.background.r, iconView.background.g, iconView.background.b, iconView.background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A local count, so drawing an icon leaves the frame's statistics alone.
    RenderStats stats;
    m.scene.draw(view, lighting, multi.fbo, dim, stats);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multi.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.fbo);
    glBlitFramebuffer(0, 0, dim.x, dim.y, 0, 0, dim.x, dim.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plain.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, dim.x, dim.y, GL_RGBA, GL_UNSIGNED_BYTE, sprite->pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    plain.release();
    multi.release();
    flipRows(sprite->pixels, dim);
    // Edges resolved over a clear background carry their coverage in both colour and alpha; dividing
    // it out keeps them from darkening when the icon is drawn over a light panel.
    if (iconView.background == glm::vec4(0.0f))
        for (size_t i = 0; i < sprite->pixels.size(); i += 4) {
            unsigned a = sprite->pixels[i + 3];
            // Zero would divide by zero and has no colour to recover; 255 would leave the colour
            // as it is.
            if (a == 0 || a == 255) continue;
            // Adding half of the divisor rounds to nearest. A colour of 60 with alpha 128 becomes
            // (15300 + 64) / 128 = 120, and the cap stops rounding from wrapping past 255.
            for (int k = 0; k < 3; ++k)
                sprite->pixels[i + size_t(k)] =
                    uint8_t(std::min(255u, (sprite->pixels[i + size_t(k)] * 255u + a / 2) / a));
        }
    return sprite;
}

// The size is written even when the result is false.
bool GlRenderer::readFrame(std::vector<uint8_t>& rgba, glm::ivec2& size) {
    size = impl_->engine.screenSize();
    setCurrentContext(impl_->token);
    if (!isCurrent(impl_->token)) return false; // the window is closed
    return readBackBuffer(size, rgba);
}

// Call it after drawing and before the buffers are swapped, because a swap leaves the back
// buffer's content undefined. An empty size is refused before the pixel buffer is touched.
bool GlRenderer::readBackBuffer(glm::ivec2 size, std::vector<uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0) return false;
    rgba.assign(size_t(size.x) * size_t(size.y) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    flipRows(rgba, size);
    // The window's alpha means nothing; a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

} // namespace engine
