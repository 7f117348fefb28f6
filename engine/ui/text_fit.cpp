#include "engine/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool textFits(TextMeasure& measure, const TextFitRequest& request, int pixelSize) {
    const int wrapWidth = request.wrap ? std::max(1, int(std::floor(request.box.x + 0.5f))) : 0;
    const TextBlock block =
        measure.measure(request.text, pixelSize, request.bold, wrapWidth, request.lineSpacing);
    // Half a pixel of slack: boxes are placed at fractions of a pixel, pictures are whole.
    return block.wordsWhole && float(block.size.x) <= request.box.x + 0.5f &&
           float(block.size.y) <= request.box.y + 0.5f;
}

int bestFitPixelSize(TextMeasure& measure, const TextFitRequest& request, int largest, int smallest) {
    if (smallest >= largest) return largest;
    for (int size = largest; size > smallest; --size)
        if (textFits(measure, request, size)) return size;
    return smallest;
}

} // namespace engine
