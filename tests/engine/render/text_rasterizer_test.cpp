// Labels are broken into lines and rasterised by our own code over SDL_ttf. What matters to players:
// a line never runs past its box while a word could move down, a word too long for the box is cut
// between characters (never inside a UTF-8 sequence), and Cyrillic and accented letters come out as
// real glyphs.
#include "engine/render/gl/text_rasterizer.h"

#include <gtest/gtest.h>

namespace {

using engine::gl::TextLayout;
using engine::gl::TextRasterizer;

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!text.ready()) GTEST_SKIP() << "no DejaVu font on this machine";
    }
    int width(const std::string& s, int px = 24) {
        TextLayout l;
        l.pixelSize = px;
        return text.render(s, l).size.x;
    }
    TextRasterizer text;
};

TEST_F(TextRasterizerTest, BreaksAtSpacesSoNoLineRunsPastTheBox) {
    struct Case {
        std::string text;
        std::string fits; // the widest text that must still fit on one line
        std::vector<std::string> lines;
    } cases[] = {
        {"Buy the hammer now", "Buy the hammer", {"Buy the hammer", "now"}},
        {"Купить молот сейчас", "Купить молот", {"Купить молот", "сейчас"}},
        {"one\ntwo three", "two three", {"one", "two three"}},
        {"Ça coûte cher", "Ça coûte cher", {"Ça coûte cher"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l;
        l.pixelSize = 24;
        l.wrapWidth = width(c.fits) + 1;
        EXPECT_EQ(text.breakLines(c.text, l), c.lines);
        for (const std::string& line : text.breakLines(c.text, l))
            EXPECT_LE(width(line), l.wrapWidth) << line;
    }
}

TEST_F(TextRasterizerTest, WithoutWrapOnlyNewlinesBreak) {
    TextLayout l;
    l.wrapWidth = 0;
    EXPECT_EQ(text.breakLines("a very long line that would never fit anywhere\nb", l),
              (std::vector<std::string>{"a very long line that would never fit anywhere", "b"}));
    EXPECT_EQ(text.breakLines("tail\r\n", l), (std::vector<std::string>{"tail", ""}));
}

TEST_F(TextRasterizerTest, AWordWiderThanTheBoxIsCutBetweenCharacters) {
    for (std::string word : {std::string("Суперкомбинация"), std::string("Überraschungsbonus")}) {
        SCOPED_TRACE(word);
        TextLayout l;
        l.pixelSize = 24;
        l.wrapWidth = width(word) / 3;
        std::vector<std::string> lines = text.breakLines(word, l);
        EXPECT_GE(lines.size(), 3u);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_TRUE(validUtf8(line)) << line;
            EXPECT_FALSE(line.empty());
            EXPECT_LE(width(line), l.wrapWidth) << line;
            joined += line;
        }
        EXPECT_EQ(joined, word);
    }
    // A box narrower than any letter still shows every letter, one a line.
    TextLayout tiny;
    tiny.wrapWidth = 1;
    EXPECT_EQ(text.breakLines("Ёж", tiny), (std::vector<std::string>{"Ё", "ж"}));
}

TEST_F(TextRasterizerTest, CyrillicAndAccentsAreRealGlyphs) {
    // A letter the font lacks is drawn as the same empty box as any other missing letter.
    TextLayout l;
    l.pixelSize = 32;
    auto missing = text.render("\xEE\x80\x80", l); // U+E000, private use: no glyph
    for (const char* letter : {"Ё", "ж", "Я", "é", "ß", "ç"}) {
        auto picture = text.render(letter, l);
        ASSERT_GT(picture.size.x, 0) << letter;
        EXPECT_TRUE(picture.size != missing.size || picture.rgba != missing.rgba)
            << letter << " is the missing-glyph box";
    }
}

TEST_F(TextRasterizerTest, PictureHoldsEveryLineAtItsSpacing) {
    TextLayout l;
    l.pixelSize = 20;
    auto one = text.render("Монеты", l);
    auto two = text.render("Монеты\nМонеты", l);
    l.lineSpacing = 2.0f;
    auto spaced = text.render("Монеты\nМонеты", l);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.size.y - one.size.y, two.lineHeight);
    EXPECT_EQ(spaced.size.y - one.size.y, spaced.lineHeight);
    EXPECT_NEAR(spaced.lineHeight, 2 * two.lineHeight, 1);
    // Centred lines of different widths share the picture's middle.
    l.lineSpacing = 1.0f;
    l.alignment = 1;
    auto centred = text.render("iiiiiiiiii\nW", l);
    int y = centred.lineHeight + centred.lineHeight / 2, sumX = 0, count = 0;
    for (int x = 0; x < centred.size.x; ++x)
        if (centred.rgba[(size_t(y) * size_t(centred.size.x) + size_t(x)) * 4 + 3] > 128) {
            sumX += x;
            ++count;
        }
    ASSERT_GT(count, 0);
    EXPECT_NEAR(double(sumX) / count, centred.size.x / 2.0, 3.0);
    EXPECT_EQ(text.render("", l).size, glm::ivec2(0));
}

} // namespace
