/*
 * Hands the visitor the Graphic fields first, then the image's own, each under a string name.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::fields(FieldVisitor& v) {
    Graphic::fields(v);
    v("sprite", sprite);
    v("cornerRadius", cornerRadius);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("preserveAspect", preserveAspect);
}

} // namespace engine
