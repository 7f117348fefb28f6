/*
 * Draws canvases, text and the focus ring as quads, gathered into one vertex array and sent when
 * the texture changes. begin() must come first, as it sets the GL state and empties the batch, and
 * end() last, as it sends the remaining quads and adds up the counters. In between, images, labels
 * and outlines all end in rect(), which appends six vertices. Depth testing is off, so call order
 * alone decides what lies on top, and quads must not be reordered to save draw calls.
 */
#include "engine/render/gl/ui_pass.h"

#include "engine/core/engine.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/shaders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// The product of the local scales between a UI object and its canvas: the layout scales the rect by
// it, and what is drawn inside (corner radii, text) follows.
glm::vec2 layoutScale(const GameObject& object) {
    glm::vec2 s(1.0f);
    for (const GameObject* o = &object; o; o = o->parent()) {
        // Stops before the canvas's own scale is multiplied in. Scales of 0.5 on a panel and 2 on
        // its child give 1.
        if (o->getComponent<Canvas>()) break;
        if (o->getComponent<RectTransform>()) s *= glm::abs(glm::vec2(o->transform().localScale()));
    }
    return s;
}

} // namespace

UiPass::UiPass(std::shared_ptr<ContextToken> context, TextCache& texts)
    : context_(std::move(context)), texts_(texts) {
    program_ = buildProgram("ui", shaders::kUiVertex, shaders::kUiFragment);
    if (program_) {
        projection_ = glGetUniformLocation(program_, "uProjection");
        textureUniform_ = glGetUniformLocation(program_, "uTexture");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    bindUiVertexLayout();
    glBindVertexArray(0);
    // A single white texel lets plain rectangles use the same program as images: multiplying by 1
    // leaves their tint unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPass::~UiPass() {
    if (!isCurrent(context_)) return; // the context took its objects with it
    if (program_) glDeleteProgram(program_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &white_);
}

void UiPass::begin(glm::ivec2 screen) {
    drawCalls_ = quads_ = 0;
    vertices_.clear();
    batchTexture_ = 0;
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA for both would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // Top and bottom are swapped so that y grows downwards from the top left corner, in pixels.
    glm::mat4 projection = glm::ortho(0.0f, float(screen.x), float(screen.y), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void UiPass::flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : white_);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
    // the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiPass::rect(const Rect& r, glm::vec4 color, float radius, GLuint texture, glm::vec4 uv,
                  glm::vec3 fill) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    if (texture == 0) texture = white_;
    // The quads gathered so far belong to the old texture and must be drawn before it is replaced.
    // Radius, fill and colour travel in the vertices, so they do not break a batch.
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    glm::vec2 half = r.size() * 0.5f, center = r.center();
    // Packed as the shader reads it: corner radius, fill method, amount or outline width, origin.
    glm::vec4 extra(std::max(radius, 0.0f), fill);
    auto corner = [&](float sx, float sy) {
        glm::vec2 offset(sx * half.x, sy * half.y);
        glm::vec2 t(sx < 0 ? uv.x : uv.z, sy < 0 ? uv.y : uv.w);
        return UiVertex{glm::vec3(center + offset, 0.0f), t, color, glm::vec4(offset, half), extra};
    };
    // Top left, top right, bottom right, bottom left; the two triangles share the diagonal from a
    // to c.
    UiVertex a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    ++quads_;
}

void UiPass::text(const std::string& s, const Rect& box, int pixelSize, bool bold, glm::vec4 color,
                  int hAlign, int vAlign, bool wrap, float lineSpacing, uint64_t frame, float scale) {
    if (s.empty() || color.a <= 0 || scale <= 0) return;
    TextLayout layout;
    layout.pixelSize = std::clamp(pixelSize, 1, 512);
    layout.bold = bold;
    // Glyphs are rasterised unscaled and the quad is scaled afterwards, so the wrap width is taken
    // back to unscaled pixels: a box of 300 at scale 1.5 wraps at 200. The minimum of 1 matters
    // because 0 would turn wrapping off.
    layout.wrapWidth = wrap ? std::max(1, int(std::floor(box.width / scale + 0.5f))) : 0;
    layout.alignment = hAlign;
    layout.lineSpacing = lineSpacing;
    const TextTexture& t = texts_.get(s, layout, frame);
    if (!t.texture) return;
    glm::vec2 size = glm::vec2(t.size) * scale;
    // Alignment 0, 1 or 2 times one half puts none, half or all of the spare room before the text.
    // If the text is larger than the box, the spare room is negative and it overhangs accordingly.
    glm::vec2 at(box.x + (box.width - size.x) * 0.5f * float(hAlign),
                 box.y + (box.height - size.y) * 0.5f * float(vAlign));
    // Whole pixels keep unscaled glyphs as sharp as they were rasterised.
    if (scale == 1.0f) at = glm::floor(at + 0.5f);
    rect({at.x, at.y, size.x, size.y}, color, 0.0f, t.texture->texture);
}

void UiPass::drawImage(const Image& image) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    glm::vec4 color = image.drawColor();
    if (color.a <= 0) return;
    Rect r = rt->screenRect();
    GLuint texture = 0;
    if (image.sprite)
        if (const GpuTexture* t = gpuTexture(*image.sprite, context_)) texture = t->texture;
    // The largest rect of the sprite's shape is centred in the box: a square sprite in 200 by 100
    // becomes 100 by 100, moved in by 50. The tests on aspect and height guard the divisions.
    if (image.preserveAspect && image.sprite && image.sprite->aspect() > 0 && r.height > 0) {
        float aspect = image.sprite->aspect();
        glm::vec2 size = r.size();
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        glm::vec2 c = r.center();
        r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    // Method -1 switches the fill mask off in the shader; it is replaced only for filled images.
    glm::vec3 fill(-1.0f, 1.0f, 0.0f);
    if (image.type == ImageType::Filled) {
        float amount = glm::clamp(image.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        fill = {float(int(image.fillMethod)), amount, image.fillOrigin != 0 ? 1.0f : 0.0f};
    }
    glm::vec2 s = layoutScale(image.gameObject());
    // The smaller of the two scales keeps corners circular under uneven scaling.
    float radius = image.cornerRadius * rt->scaleFactor() * std::min(s.x, s.y);
    rect(r, color, radius, texture, {0, 0, 1, 1}, fill);
}

void UiPass::drawText(const Text& t, uint64_t frame) {
    const RectTransform* rt = t.rectTransform();
    if (!rt || t.text.empty()) return;
    glm::vec2 s = layoutScale(t.gameObject());
    float scale = s.y;
    int pixelSize = int(std::lround(float(t.fontSize) * rt->scaleFactor()));
    const Rect box = rt->screenRect();
    if (t.bestFit && scale > 0) {
        // The search works in unscaled pixels, like the wrap width in text(), so the box is
        // divided by the scale. The label's normal size is the upper limit.
        TextFitRequest request{t.text, box.size() / scale, t.fontStyle == FontStyle::Bold, t.wrap,
                               t.lineSpacing};
        int smallest = int(std::lround(float(t.minFontSize) * rt->scaleFactor()));
        pixelSize = texts_.bestFitPixelSize(request, pixelSize, std::max(1, smallest), frame);
    }
    text(t.text, box, pixelSize, t.fontStyle == FontStyle::Bold, t.drawColor(), horizontalOf(t.alignment),
         verticalOf(t.alignment), t.wrap, t.lineSpacing, frame, scale);
}

void UiPass::drawCanvases(const Engine& engine, uint64_t frame) {
    canvasesInDrawOrder(engine, canvases_);
    for (const CanvasGraphics& canvas : canvases_)
        for (const Graphic* g : canvas.graphics) {
            if (auto* image = dynamic_cast<const Image*>(g))
                drawImage(*image);
            else if (auto* text = dynamic_cast<const Text*>(g))
                drawText(*text, frame);
        }
}

void UiPass::outline(const Rect& r, glm::vec4 color, float radius, float width) {
    if (width <= 0) return;
    // Method 3 selects the outline branch of the shader. The ring grows inwards from the edge of
    // r, so callers enlarge the rect to put it outside a control.
    rect(r, color, radius, 0, {0, 0, 1, 1}, {3.0f, width, 0.0f});
}

// A gold ring just outside the control with a dark edge on both sides, so that it reads on the
// light attack cards, the orange buttons and the dark panels alike.
void UiPass::drawFocus(const Engine& engine) {
    const EventSystem* events = engine.service<EventSystem>();
    const GameObject* control = events ? events->focus().shownControl() : nullptr;
    const RectTransform* rt = control ? control->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float unit = rt->scaleFactor();
    const Image* face = control->getComponent<Image>();
    const float corner =
        face ? face->cornerRadius * unit * std::min(layoutScale(*control).x, layoutScale(*control).y) : 0.0f;
    const Rect r = rt->screenRect();
    auto around = [&](float by) { return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; };
    // At unit 1 the dark band reaches from 8.5 pixels outside the control in to 1.5, and the gold
    // one from 7 in to 3. Dark therefore shows from 1.5 to 3 and from 7 to 8.5, provided that gold
    // is drawn second. Each radius grows with its distance, which keeps the curves parallel.
    const float gap = 3.0f * unit, ring = 4.0f * unit, edge = 1.5f * unit;
    outline(around(gap + ring + edge), glm::vec4(0.08f, 0.06f, 0.04f, 0.8f), corner + gap + ring + edge,
            ring + 2 * edge);
    outline(around(gap + ring), glm::vec4(1.0f, 0.84f, 0.3f, 1.0f), corner + gap + ring, ring);
}

void UiPass::end(RenderStats& stats) {
    // Has to run before the counters are read, because it may add one more draw call.
    flush();
    stats.drawCalls += drawCalls_;
    stats.uiQuads += quads_;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace engine::gl
