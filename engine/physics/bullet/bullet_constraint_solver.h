// Bullet's sequential impulse solver, with room made once for the lists it fills at every step.
// Bullet reserves its list of solver bodies and its joint rows to the exact count of each island it
// solves, so every new most of bodies or joints in one island (a prop's chunks joining the pile, more
// projectiles in flight) would ask the heap in the middle of a battle; from this room on they grow
// as Bullet grows them.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
public:
    ConstraintSolver();

    static constexpr int kBodiesRoom = 256;
    static constexpr int kJointsRoom = 64;
    static constexpr int kRowsPerJoint = 6; // a hinge at its limit takes six
};

} // namespace engine::bullet
