#include "engine/render/gl/text_cache.h"

#include <cstdio>

namespace engine::gl {

const TextTexture& TextCache::get(const std::string& text, const TextLayout& layout, uint64_t frame) {
    std::string key;
    key.reserve(text.size() + 24);
    char head[64];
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
        if (picture.size.x > 0 && picture.size.y > 0)
            entry.texture = makeTexture(context_, picture.size, picture.rgba.data(), true);
    }
    return entry;
}

void TextCache::evict(uint64_t frame, uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.lastUsed + frames < frame)
            it = entries_.erase(it);
        else
            ++it;
}

} // namespace engine::gl
