/*
 * Visits the fields of the base collider, then the size.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("size", size);
}

} // namespace engine
