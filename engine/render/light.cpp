/*
 * Passes the light's settings by reference to a visitor, each under a fixed name.
 */
#include "engine/render/light.h"

namespace engine {

void Light::fields(FieldVisitor& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("shadows", shadows);
}

} // namespace engine
