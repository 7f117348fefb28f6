/*
 * Finds the font files, opens them per size and weight, breaks text into lines and paints the
 * lines into one RGBA block. render() and measure() share font(), breakLines() and width(), and
 * each computes the line step and block height with the same formula, so a change to one must be
 * repeated in the other. If start-up fails, ready_ stays false and font() returns null: render()
 * and measure() then give empty results, while breakLines() still splits at newlines.
 */
#include "engine/render/gl/text_rasterizer.h"

#include "engine/core/log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace engine::gl {
namespace {

bool readable(const std::string& path) {
    return std::ifstream(path).good();
}

// The first folder holding the file wins, and RR_FONT_DIR goes ahead of the system folders, so it
// can override them. An empty string means not found.
std::string findFont(const char* file) {
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("RR_FONT_DIR")) folders.emplace_back(dir);
    folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                   "/usr/share/fonts/dejavu", "/usr/local/share/fonts"});
    for (const auto& folder : folders)
        if (readable(folder + "/" + file)) return folder + "/" + file;
    return {};
}

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes).
size_t sequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, since each test also holds for the longer sequences:
    // 0xE2 passes the 0xE0 test and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

TextRasterizer::TextRasterizer() {
    if (TTF_Init() != 0) { // counted: every TTF_Init gets its TTF_Quit
        log::warning(std::string("texts are not drawn: SDL_ttf does not start: ") + TTF_GetError());
        return;
    }
    regularPath_ = findFont("DejaVuSans.ttf");
    boldPath_ = findFont("DejaVuSans-Bold.ttf");
    if (regularPath_.empty()) {
        log::warning("texts are not drawn: DejaVuSans.ttf is not installed (package fonts-dejavu-core)");
        // The destructor calls TTF_Quit only when ready_ is set, so this early exit must balance
        // TTF_Init itself.
        TTF_Quit();
        return;
    }
    // Without the bold file, bold text is drawn in the regular face instead of vanishing.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    ready_ = true;
}

TextRasterizer::~TextRasterizer() {
    // Fonts are closed before TTF_Quit, as they must not outlive the library. Null entries stand
    // for sizes that failed to open.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextRasterizer::font(int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one open font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f)
        log::warning(std::string("cannot open the font at size ") + std::to_string(pixelSize) + ": " +
                     TTF_GetError());
    else
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it is neither retried nor logged again for that size
    // and weight.
    fonts_[key] = f;
    return f;
}

// Returns 0 when measuring fails, which the line breaking takes as fitting.
int TextRasterizer::width(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? w : 0;
}

int TextRasterizer::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

std::vector<std::string> TextRasterizer::breakLines(std::string_view text, const TextLayout& layout) {
    std::vector<std::string> lines;
    TTF_Font* f = font(layout.pixelSize, layout.bold);
    size_t start = 0;
    // The <= lets a final newline open one more, empty line: "a\n" gives "a" and "". Empty text
    // gives a single empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string paragraph(text.substr(start, end - start));
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        start = end + 1;

        if (!f || layout.wrapWidth <= 0 || width(f, paragraph) <= layout.wrapWidth) {
            lines.push_back(std::move(paragraph));
            continue;
        }
        std::string current;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos) space = paragraph.size();
            std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            // While current is empty the word starts the line alone, so leading spaces of a
            // wrapped paragraph disappear; a double space inside a line stays if it fits.
            std::string candidate = current.empty() ? word : current + " " + word;
            if (width(f, candidate) <= layout.wrapWidth) {
                current = std::move(candidate);
                continue;
            }
            if (!current.empty()) lines.push_back(std::move(current));
            current.clear();
            // A word wider than the box is cut between characters; each piece keeps at least one.
            while (width(f, word) > layout.wrapWidth) {
                size_t cut = 0;
                for (size_t i = 0; i < word.size();) {
                    size_t next =
                        std::min(word.size(), i + sequenceLength(static_cast<unsigned char>(word[i])));
                    // cut > 0 accepts the first character even if it is wider than the box;
                    // otherwise nothing would be cut and the loop would not end.
                    if (cut > 0 && width(f, word.substr(0, next)) > layout.wrapWidth) break;
                    cut = next;
                    i = next;
                }
                // What is left is a single character too wide for the box. It stays in word and
                // becomes the current line; pushing it here would leave an empty line behind it.
                if (cut >= word.size()) break;
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            current = std::move(word);
        }
        lines.push_back(std::move(current));
    }
    return lines;
}

namespace {

size_t wordCount(std::string_view s) {
    size_t words = 0;
    bool inWord = false;
    for (char c : s) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

} // namespace

TextBlock TextRasterizer::measure(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                  float lineSpacing) {
    TextBlock block;
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.bold = bold;
    layout.wrapWidth = wrapWidth;
    layout.lineSpacing = lineSpacing;
    TTF_Font* f = font(layout.pixelSize, layout.bold);
    if (!f || text.empty()) return block;
    std::vector<std::string> lines = breakLines(text, layout);
    size_t words = 0;
    for (const auto& line : lines) {
        block.size.x = std::max(block.size.x, width(f, line));
        words += wordCount(line);
    }
    if (block.size.x <= 0) return {};
    // A word cut between characters comes back as two.
    block.wordsWhole = words == wordCount(text);
    // Must stay equal to the step in render(). A line skip of 28 at spacing 1.2 gives 33.6,
    // rounded to 34; three lines of font height 29 then take 34 * 2 + 29 = 97 pixels.
    int skip = std::max(1, int(std::lround(float(TTF_FontLineSkip(f)) * std::max(lineSpacing, 0.0f))));
    block.size.y = skip * int(lines.size() - 1) + TTF_FontHeight(f);
    return block;
}

TextPicture TextRasterizer::render(std::string_view text, const TextLayout& layout) {
    TextPicture picture;
    TTF_Font* f = font(layout.pixelSize, layout.bold);
    if (!f || text.empty()) return picture;

    std::vector<std::string> lines = breakLines(text, layout);
    int skip = std::max(1, int(std::lround(float(TTF_FontLineSkip(f)) * std::max(layout.lineSpacing, 0.0f))));
    int fontHeight = TTF_FontHeight(f);
    std::vector<int> widths;
    int maxWidth = 0;
    for (const auto& line : lines) {
        widths.push_back(width(f, line));
        maxWidth = std::max(maxWidth, widths.back());
    }
    if (maxWidth <= 0) return picture;
    picture.size = {maxWidth, skip * int(lines.size() - 1) + fontHeight};
    picture.lineCount = int(lines.size());
    picture.lineHeight = skip;
    picture.rgba.assign(size_t(picture.size.x) * size_t(picture.size.y) * 4, 0);
    // Colour is white even where alpha is 0, so filtering at glyph edges does not blend in black
    // and leave a dark fringe.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = picture.rgba[i + 1] = picture.rgba[i + 2] = 255;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t n = 0; n < lines.size(); ++n) {
        // An empty line draws nothing but still counts in n, so the lines below keep their place.
        if (lines[n].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, lines[n].c_str(), white);
        if (!rendered) continue;
        // On a little-endian machine this format lies in memory as R, G, B, A, which is why
        // coverage is read at byte 3 below.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) continue;
        int x0 = layout.alignment == 1   ? (maxWidth - widths[n]) / 2
                 : layout.alignment == 2 ? maxWidth - widths[n]
                                         : 0;
        int y0 = int(n) * skip;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= picture.size.y) continue;
            const auto* row =
                static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= picture.size.x) continue;
                uint8_t& a = picture.rgba[(size_t(ty) * size_t(picture.size.x) + size_t(tx)) * 4 + 3];
                // With a line spacing below 1 neighbouring lines overlap; taking the larger
                // coverage keeps a later line from erasing the earlier one.
                a = std::max(a, row[size_t(x) * 4 + 3]);
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    return picture;
}

} // namespace engine::gl
