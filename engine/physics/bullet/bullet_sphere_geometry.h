// The closest features of a sphere and a box or a capsule, in closed form: what the sphere contact
// algorithms report to Bullet, kept apart so that tests can hold it against Bullet's own GJK.
#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::bullet {

struct SphereContact {
    btVector3 normal{0, 1, 0};       // unit, from the other shape towards the sphere
    btVector3 pointOnOther{0, 0, 0}; // world, on the other shape's surface
    btScalar distance = 0;           // between the surfaces; negative while they overlap
};

// A box of the given half extents placed by `box`. A centre inside the box leaves through the nearest
// face.
SphereContact sphereBoxContact(const btVector3& centre, btScalar radius, const btTransform& box,
                               const btVector3& halfExtents);

// A capsule along its local `upAxis`: a segment of half length `halfHeight`, swept by `capsuleRadius`.
SphereContact sphereCapsuleContact(const btVector3& centre, btScalar radius, const btTransform& capsule,
                                   int upAxis, btScalar halfHeight, btScalar capsuleRadius);

} // namespace engine::bullet
