// Best-fit labels: the size chosen is the largest at which the words stay whole and the lines stay
// inside the box, whatever made the larger sizes fail (a long word, too many lines), and never below
// the label's smallest size. Checked on a font of fixed-width letters, where the right answer can be
// worked out by hand, and on the renderer's real fonts with a long Russian label.
#include "engine/render/gl/text_rasterizer.h"
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every letter half of `pixelSize` wide (ASCII only), lines `pixelSize` high, broken greedily at spaces;
// a word wider than the wrap width is cut.
class HalfWidthLetters final : public TextMeasure {
public:
    TextBlock measure(std::string_view text, int pixelSize, bool, int wrapWidth, float lineSpacing) override {
        auto width = [pixelSize](int letters) { return letters * pixelSize / 2; };
        std::istringstream in{std::string(text)};
        std::vector<int> lines{0}; // letters per line
        TextBlock block;
        for (std::string word; in >> word;) {
            int length = int(word.size());
            if (wrapWidth > 0 && width(length) > wrapWidth) block.wordsWhole = false;
            int needed = lines.back() == 0 ? length : lines.back() + 1 + length;
            if (wrapWidth > 0 && lines.back() > 0 && width(needed) > wrapWidth)
                lines.push_back(length);
            else
                lines.back() = needed;
        }
        for (int n : lines)
            block.size.x = std::max(block.size.x, width(n));
        block.size.y = int(float(pixelSize) * lineSpacing) * int(lines.size() - 1) + pixelSize;
        return block;
    }
};

TEST(BestFitText, TakesTheLargestSizeAtWhichTheTextFits) {
    struct Case {
        const char* why;
        const char* text;
        glm::vec2 box;
        bool wrap;
        int largest, smallest, expected;
    } cases[] = {
        {"fits as it is", "Auto Fire", {100, 40}, true, 12, 8, 12},
        // 13 letters: 10 px is 65 wide, 9 px is 58.
        {"a word longer than the box", "Automatisches Brennen", {60, 40}, true, 12, 6, 9},
        // Two lines of 16 px need 16 + 16 = 32 in height; 30 takes 15 px.
        {"two lines too high for the box", "Tir automatique", {100, 30}, true, 16, 8, 15},
        {"one line too wide without wrapping", "Disparo automatico", {90, 40}, false, 12, 6, 10},
        {"nothing fits: the smallest", "Automatisches", {20, 40}, true, 12, 8, 8},
        {"the range is empty: the font size", "Automatisches", {20, 40}, true, 12, 14, 12},
    };
    HalfWidthLetters font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TextFitRequest request{c.text, c.box, false, c.wrap, 1.0f};
        EXPECT_EQ(bestFitPixelSize(font, request, c.largest, c.smallest), c.expected);
    }
}

TEST(BestFitText, TheRealFontKeepsALongRussianLabelWholeInASmallButton) {
    gl::TextRasterizer font;
    if (!font.ready()) GTEST_SKIP() << "no DejaVu font on this machine";
    TextFitRequest request{"Автоматическая стрельба", {94, 36}, true, true, 0.9f};
    ASSERT_FALSE(textFits(font, request, 12)) << "the case no longer needs to shrink";
    const int size = bestFitPixelSize(font, request, 12, 6);
    EXPECT_LT(size, 12);
    EXPECT_TRUE(textFits(font, request, size));
    EXPECT_FALSE(textFits(font, request, size + 1));
    const TextBlock block = font.measure(request.text, size, true, 94, 0.9f);
    EXPECT_TRUE(block.wordsWhole);
    EXPECT_LE(block.size.x, 94);
    EXPECT_LE(block.size.y, 36);
}

} // namespace
