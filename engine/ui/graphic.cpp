/*
 * Shows color and raycastTarget to field visitors, leaving tint out, and looks up the object's
 * RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

} // namespace engine
