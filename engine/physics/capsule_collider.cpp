/*
 * Passes the shared collider fields to the visitor before the capsule's own.
 */
#include "engine/physics/capsule_collider.h"

namespace engine {

void CapsuleCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

} // namespace engine
