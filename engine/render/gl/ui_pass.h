// The flat part of a frame: every canvas in drawing order (images as tinted, optionally rounded and
// filled rectangles; texts from the text cache), drawn over the scene in screen pixels. Quads are
// batched and a batch only breaks where the texture changes, so a whole menu is a handful of calls.
#pragma once

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/text_cache.h"
#include "engine/render/gl/ui_vertex.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/rect.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
class Graphic;
class Image;
class Text;
struct RenderStats;
} // namespace engine

namespace engine::gl {

class UiPass {
public:
    UiPass(std::shared_ptr<ContextToken> context, TextCache& texts);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;
    bool ready() const { return program_ != 0; }

    void begin(glm::ivec2 screen);
    void drawCanvases(const Engine& engine, uint64_t frame);
    // The keyboard focus's highlight around the focused control, over everything, while it is shown.
    void drawFocus(const Engine& engine);
    // A rounded rectangle in pixels; `texture` 0 is plain colour. Colours are sRGB.
    void rect(const Rect& r, glm::vec4 color, float radius = 0.0f, GLuint texture = 0,
              glm::vec4 uv = {0, 0, 1, 1}, glm::vec3 fill = {-1, 1, 0});
    // Text in a pixel box, aligned (0 left / top, 1 centre, 2 right / bottom).
    void text(const std::string& s, const Rect& box, int pixelSize, bool bold, glm::vec4 color, int hAlign,
              int vAlign, bool wrap, float lineSpacing, uint64_t frame, float scale = 1.0f);
    // The outline of a rounded rectangle, `width` pixels wide inside its edge.
    void outline(const Rect& r, glm::vec4 color, float radius, float width);
    void end(RenderStats& stats);

private:
    void drawImage(const Image& image);
    void drawText(const Text& text, uint64_t frame);
    void flush();

    std::shared_ptr<ContextToken> context_;
    TextCache& texts_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, white_ = 0;
    GLint projection_ = -1, textureUniform_ = -1;
    std::vector<UiVertex> vertices_;
    std::vector<CanvasGraphics> canvases_; // kept from frame to frame
    GLuint batchTexture_ = 0;
    int drawCalls_ = 0, quads_ = 0;
};

} // namespace engine::gl
