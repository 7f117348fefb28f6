/*
 * Finds label textures and best-fit sizes under string keys made from text and settings, and turns
 * to the rasteriser only for a new key. Each lookup stamps its entry with the caller's frame,
 * which evict() later compares, so they need one common frame counter. A reference from get()
 * survives later insertions, but not the eviction of its entry.
 */
#include "engine/render/gl/text_cache.h"

#include <cstdio>

namespace engine::gl {

const TextTexture& TextCache::get(const std::string& text, const TextLayout& layout, uint64_t frame) {
    std::string key;
    key.reserve(text.size() + 24);
    char head[64];
    // The numbers come first, each closed by a bar, so digits or bars in the text cannot be
    // mistaken for settings.
    std::snprintf(head, sizeof head, "%d|%d|%d|%d|%.3f|", layout.pixelSize, int(layout.bold),
                  layout.wrapWidth, layout.alignment, double(layout.lineSpacing));
    key += head;
    key += text;
    auto [it, inserted] = entries_.try_emplace(std::move(key));
    TextTexture& entry = it->second;
    entry.lastUsed = frame;
    if (inserted) {
        ++rebuilds_;
        TextPicture picture = rasterizer_.render(text, layout);
        entry.size = picture.size;
        entry.lineHeight = picture.lineHeight;
        // A blank picture still leaves its entry, without a texture, so it is not rasterised again
        // on the next call.
        if (picture.size.x > 0 && picture.size.y > 0)
            entry.texture = makeTexture(context_, picture.size, picture.rgba.data(), true);
    }
    return entry;
}

int TextCache::bestFitPixelSize(const TextFitRequest& request, int largest, int smallest, uint64_t frame) {
    std::string key;
    key.reserve(request.text.size() + 48);
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%d|%d|%.2f|%.2f|%.3f|", largest, smallest, int(request.bold),
                  int(request.wrap), double(request.box.x), double(request.box.y),
                  double(request.lineSpacing));
    key += head;
    key += request.text;
    auto [it, inserted] = fits_.try_emplace(std::move(key));
    if (inserted) it->second.pixelSize = engine::bestFitPixelSize(rasterizer_, request, largest, smallest);
    it->second.lastUsed = frame;
    return it->second.pixelSize;
}

namespace {
template <class Map> void dropUnused(Map& entries, uint64_t frame, uint64_t frames) {
    // Adding on the left avoids unsigned wrap: at frame 10 with a span of 180, frame - frames
    // would be huge and drop everything.
    for (auto it = entries.begin(); it != entries.end();)
        if (it->second.lastUsed + frames < frame)
            it = entries.erase(it);
        else
            ++it;
}
} // namespace

void TextCache::evict(uint64_t frame, uint64_t frames) {
    dropUnused(entries_, frame, frames);
    dropUnused(fits_, frame, frames);
}

} // namespace engine::gl
