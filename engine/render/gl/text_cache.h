// Text pictures as textures, kept by what they show (string, pixel size, style, wrap width,
// alignment, spacing): a label is rasterised once and redrawn from its texture until it changes.
// Textures unused for a few seconds of frames are dropped, so counters that change every frame do
// not pile up.
#pragma once

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/text_rasterizer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::gl {

struct TextTexture {
    std::unique_ptr<GpuTexture> texture; // none: nothing to draw (empty text, no font)
    glm::ivec2 size{0};
    int lineHeight = 0;
    uint64_t lastUsed = 0;
};

class TextCache {
public:
    explicit TextCache(std::shared_ptr<ContextToken> context) : context_(std::move(context)) {}

    const TextTexture& get(const std::string& text, const TextLayout& layout, uint64_t frame);
    // The size a best-fit label is drawn at (text_fit.h), searched once for each text, box and range.
    int bestFitPixelSize(const TextFitRequest& request, int largest, int smallest, uint64_t frame);
    // Drops entries not used in the last `frames` frames.
    void evict(uint64_t frame, uint64_t frames = 180);
    size_t size() const { return entries_.size(); }
    int rebuilds() const { return rebuilds_; }
    TextRasterizer& rasterizer() { return rasterizer_; }

private:
    std::shared_ptr<ContextToken> context_;
    TextRasterizer rasterizer_;
    std::unordered_map<std::string, TextTexture> entries_;
    struct FitEntry {
        int pixelSize = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, FitEntry> fits_;
    int rebuilds_ = 0;
};

} // namespace engine::gl
