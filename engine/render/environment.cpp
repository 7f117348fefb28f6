/*
 * Gives a field visitor each ambient, fog, shadow and exposure setting together with its name as a
 * string.
 */
#include "engine/render/environment.h"

namespace engine {

void Environment::fields(FieldVisitor& v) {
    v("skyColor", skyColor);
    v("groundColor", groundColor);
    v("ambientIntensity", ambientIntensity);
    v("fogFromCamera", fogFromCamera);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity);
    v("shadowDistance", shadowDistance);
    v("exposure", exposure);
}

} // namespace engine
