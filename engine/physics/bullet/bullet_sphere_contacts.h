// Exact contacts of a sphere with a box or a capsule, in place of Bullet's general convex-convex
// algorithm (GJK) for these two pairs. A projectile resting on the floor or pressed against a limb is
// the pair a battle meets most, and both have a closed form: the closest point on a box or on a
// segment. Registered on the world's dispatcher for both orders of each pair.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;

namespace engine::bullet {

class SphereContacts {
public:
    // The create functions must outlive the dispatcher's use of them: keep this object beside it.
    void registerWith(btCollisionDispatcher& dispatcher);

    // Which shape the sphere meets; the sphere is the first or the second object of the pair.
    enum class Other { Box, Capsule };
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        Other other = Other::Box;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    CreateFunc sphereBox_, boxSphere_, sphereCapsule_, capsuleSphere_;
};

} // namespace engine::bullet
