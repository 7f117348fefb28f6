/*
 * Adds the radius to the fields the base collider visits.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("radius", radius);
}

} // namespace engine
