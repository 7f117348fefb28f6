// Best-fit labels: a label whose words are too long for its box in some language is drawn at the
// largest size, down to its smallest, at which every word stays whole on its line and the lines
// stay inside the box's height. The renderer measures with its fonts through TextMeasure; the search
// is the same for drawing and for anything that checks a layout.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace engine {

struct TextBlock {
    glm::ivec2 size{0};     // pixels: the widest line by the lines' height
    bool wordsWhole = true; // no word had to be cut between characters to fit the wrap width
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The block `text` fills at `pixelSize`, its lines broken at `wrapWidth` pixels (0: only at newlines).
    virtual TextBlock measure(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                              float lineSpacing) = 0;
};

struct TextFitRequest {
    std::string_view text;
    glm::vec2 box{0.0f}; // pixels the text is laid out in, before any scale drawn over it
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// Whether the text fits its box at `pixelSize`: words whole, lines no wider and no higher than the box.
bool textFits(TextMeasure& measure, const TextFitRequest& request, int pixelSize);

// The pixel size to draw at: the largest from `largest` down to `smallest` that fits; `smallest` when
// none does (and `largest` when it is the smaller of the two).
int bestFitPixelSize(TextMeasure& measure, const TextFitRequest& request, int largest, int smallest);

} // namespace engine
