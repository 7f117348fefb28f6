/*
 * Reserves the solver's scratch arrays when it is constructed, with joint rows sized per joint: 64
 * * 6 = 384 rows.
 */
#include "engine/physics/bullet/bullet_constraint_solver.h"

namespace engine::bullet {

ConstraintSolver::ConstraintSolver() {
    m_tmpSolverBodyPool.reserve(kBodiesRoom);
    m_tmpConstraintSizesPool.reserve(kJointsRoom);
    m_tmpSolverNonContactConstraintPool.reserve(kJointsRoom * kRowsPerJoint);
    m_orderNonContactConstraintPool.reserve(kJointsRoom * kRowsPerJoint);
}

} // namespace engine::bullet
