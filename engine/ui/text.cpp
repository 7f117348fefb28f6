/*
 * Lists the label's fields for the visitor, placing its text ahead of the ones Graphic declares.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::fields(FieldVisitor& v) {
    v("text", text);
    Graphic::fields(v);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("wrap", wrap);
    v("fontStyle", fontStyle);
    v("lineSpacing", lineSpacing);
    v("bestFit", bestFit);
    v("minFontSize", minFontSize);
}

} // namespace engine
