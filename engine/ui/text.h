// A UI label: UTF-8 text in its RectTransform's box, shaped and drawn by the renderer. Disabling the
// component hides it. Texts are raycast targets by default like every graphic, so a label on a button
// passes its clicks on to the button.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

enum class FontStyle { Normal, Bold };

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 24; // reference units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the box's width; otherwise run past it
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    // Shrink to fit: drawn at the largest size from fontSize down to minFontSize at which every word
    // stays whole and the lines stay inside the box (see text_fit.h).
    bool bestFit = false;
    int minFontSize = 10;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
