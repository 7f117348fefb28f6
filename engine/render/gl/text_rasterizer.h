// Turns UTF-8 text into a picture with SDL2_ttf and the DejaVu fonts (Latin with accents, Cyrillic):
// our own line breaking (at spaces, or inside a word that is wider than the box), alignment of the
// lines inside the block and line spacing. The result is white with the glyph coverage in alpha,
// so one picture serves any colour.
#pragma once

#include "engine/ui/text_fit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

struct TextLayout {
    int pixelSize = 24;
    bool bold = false;
    int wrapWidth = 0; // pixels; 0 breaks only at '\n'
    int alignment = 0; // 0 left, 1 centre, 2 right (of the lines inside the block)
    float lineSpacing = 1.0f;
};

struct TextPicture {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba; // rows from the top
    int lineCount = 0;
    int lineHeight = 0; // pixels between baselines
};

class TextRasterizer final : public TextMeasure {
public:
    TextRasterizer();
    ~TextRasterizer() override;
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ready() const { return ready_; }
    // Empty picture for empty text or when no font could be opened (said once in the log).
    TextPicture render(std::string_view text, const TextLayout& layout);
    // The lines `text` breaks into (exposed for tests of the breaking rules).
    std::vector<std::string> breakLines(std::string_view text, const TextLayout& layout);
    int lineHeight(int pixelSize, bool bold);
    // The size render() would give, and whether every word stayed whole, without drawing.
    TextBlock measure(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                      float lineSpacing) override;

private:
    TTF_Font* font(int pixelSize, bool bold);
    int width(TTF_Font* f, const std::string& s);

    bool ready_ = false;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

} // namespace engine::gl
