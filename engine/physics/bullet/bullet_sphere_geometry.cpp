/*
 * Finds where a sphere touches a box or a capsule by solving for the closest point in the other
 * shape's local frame. Each function brings the centre into that frame, derives normal, point and
 * distance there, then turns normal and point back to world space. Sizes must arrive already
 * scaled, because the inverse transform assumes a pure rotation and translation.
 */
#include "engine/physics/bullet/bullet_sphere_geometry.h"

namespace engine::bullet {

SphereContact sphereBoxContact(const btVector3& centre, btScalar radius, const btTransform& box,
                               const btVector3& halfExtents) {
    const btVector3 local = box.invXform(centre);
    btVector3 closest = local;
    closest.setMax(-halfExtents);
    closest.setMin(halfExtents);
    SphereContact c;
    btVector3 outward = local - closest;
    const btScalar gap = outward.length();
    btVector3 normalLocal;
    // Dividing by a gap near zero would give no usable normal; a centre exactly on a face also
    // takes the other branch.
    if (gap > SIMD_EPSILON) {
        normalLocal = outward / gap;
        c.distance = gap - radius;
    } else {
        // Inside: out through the face the centre is nearest to.
        int axis = 0;
        // Half extents (1, 2, 3) with the centre at (0.5, 0, 0) give depths 0.5, 2 and 3, so x
        // wins; radius 0.25 then makes the distance -0.75.
        btScalar depth = halfExtents[0] - btFabs(local[0]);
        for (int i = 1; i < 3; ++i) {
            btScalar d = halfExtents[i] - btFabs(local[i]);
            if (d < depth) {
                depth = d;
                axis = i;
            }
        }
        const btScalar side = local[axis] < 0 ? -1 : 1;
        normalLocal = btVector3(0, 0, 0);
        normalLocal[axis] = side;
        closest[axis] = side * halfExtents[axis];
        c.distance = -depth - radius;
    }
    c.normal = box.getBasis() * normalLocal;
    c.pointOnOther = box * closest;
    return c;
}

SphereContact sphereCapsuleContact(const btVector3& centre, btScalar radius, const btTransform& capsule,
                                   int upAxis, btScalar halfHeight, btScalar capsuleRadius) {
    const btVector3 local = capsule.invXform(centre);
    btVector3 onAxis(0, 0, 0);
    // Clamping to the segment makes the caps fall out of the same formula as the side.
    onAxis[upAxis] = btMax(-halfHeight, btMin(halfHeight, local[upAxis]));
    btVector3 outward = local - onAxis;
    const btScalar gap = outward.length();
    btVector3 normalLocal(0, 0, 0);
    if (gap > SIMD_EPSILON) {
        normalLocal = outward / gap;
    } else {
        normalLocal[(upAxis + 1) % 3] = 1; // on the axis itself: any way out across it
    }
    SphereContact c;
    c.distance = gap - capsuleRadius - radius;
    c.normal = capsule.getBasis() * normalLocal;
    c.pointOnOther = capsule * (onAxis + normalLocal * capsuleRadius);
    return c;
}

} // namespace engine::bullet
