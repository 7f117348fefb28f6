// Whether a UI label's text fits its place as the UI pass draws it: measured with the renderer's own
// fonts and line breaking at the size the label is drawn at (its best-fit size, where it has one,
// never below its smallest). It fits when its lines stay inside its rect and no word had to be cut
// between characters.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/gl/text_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class LabelFit {
public:
    engine::gl::TextRasterizer measure;

    // Empty when `shown` fits the label's rect at the size it is drawn at; otherwise what is wrong.
    std::string misfit(const engine::Text& label, std::string_view shown) {
        if (!label.rectTransform()) return "no RectTransform";
        const engine::TextFitRequest request = requestFor(label, shown);
        const int pixelSize = drawnPixelSize(label, shown);
        if (engine::textFits(measure, request, pixelSize)) return "";
        const engine::TextBlock block =
            measure.measure(shown, pixelSize, request.bold, wrapWidth(label, request), label.lineSpacing);
        std::ostringstream why;
        why << block.size.x << "x" << block.size.y << " px at " << pixelSize << " px in a box of "
            << request.box.x << "x" << request.box.y << (block.wordsWhole ? "" : ", a word cut");
        return why.str();
    }

    // Expects every label of the engine's objects, shown or not, with a text to fit its place; returns
    // how many it checked.
    int expectEveryLabelFits(engine::Engine& engine) {
        int labels = 0;
        engine.forEachObject(
            [&](engine::GameObject& o) {
                const engine::Text* t = o.getComponent<engine::Text>();
                if (!t || !t->rectTransform() || t->text.empty()) return;
                ++labels;
                EXPECT_EQ(misfit(*t, t->text), "") << "\"" << t->text << "\" on " << o.name();
            },
            true);
        return labels;
    }

    // The lines `shown` is drawn on.
    std::vector<std::string> lines(const engine::Text& label, std::string_view shown) {
        const engine::TextFitRequest request = requestFor(label, shown);
        engine::gl::TextLayout layout;
        layout.pixelSize = drawnPixelSize(label, shown);
        layout.bold = request.bold;
        layout.wrapWidth = wrapWidth(label, request);
        layout.lineSpacing = label.lineSpacing;
        return measure.breakLines(shown, layout);
    }

    int drawnPixelSize(const engine::Text& label, std::string_view shown) {
        const engine::RectTransform* rt = label.rectTransform();
        const int pixelSize = int(std::lround(float(label.fontSize) * rt->scaleFactor()));
        if (!label.bestFit) return pixelSize;
        const int smallest = std::max(1, int(std::lround(float(label.minFontSize) * rt->scaleFactor())));
        return engine::bestFitPixelSize(measure, requestFor(label, shown), pixelSize, smallest);
    }

private:
    // The scale that the objects between a label and its canvas put on it, as the UI pass draws it.
    static glm::vec2 layoutScale(const engine::GameObject& object) {
        glm::vec2 s(1.0f);
        for (const engine::GameObject* o = &object; o; o = o->parent()) {
            if (o->getComponent<engine::Canvas>()) break;
            if (o->getComponent<engine::RectTransform>())
                s *= glm::abs(glm::vec2(o->transform().localScale()));
        }
        return s;
    }
    static engine::TextFitRequest requestFor(const engine::Text& label, std::string_view shown) {
        const float scale = layoutScale(label.gameObject()).y;
        return {shown, label.rectTransform()->screenRect().size() / scale,
                label.fontStyle == engine::FontStyle::Bold, label.wrap, label.lineSpacing};
    }
    static int wrapWidth(const engine::Text& label, const engine::TextFitRequest& request) {
        return label.wrap ? int(request.box.x + 0.5f) : 0;
    }
};

} // namespace test_support
