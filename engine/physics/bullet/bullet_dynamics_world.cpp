#include "engine/physics/bullet/bullet_dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine::bullet {

namespace {

// How far the solved path may stray from the swept one and still count as swept, as a share of the
// swept sphere's radius. Gravity bends a 1/60 s step by 2.7 mm; a 4 cm projectile sweeps 3.6 mm of
// sphere, a tenth of which covers it.
constexpr btScalar kStrayShare = 0.1f;

bool sweptThisStep(const btRigidBody& body, const btVector3& velocity, btScalar timeStep) {
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    return threshold > 0 && threshold < (velocity * timeStep).length2();
}

} // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    beforeSolve_.reserve(kObjectsRoom);
    predicted_.reserve(kObjectsRoom);
    unionFindRoom_ = int(kObjectsRoom);
    getSimulationIslandManager()->getUnionFind().allocate(unionFindRoom_);
}

void DynamicsWorld::calculateSimulationIslands() {
    // Bullet's union-find takes one entry per object at every step and grows to the exact count at
    // each new most; it is given room to spare here instead, doubling as the world grows (the next
    // step's count shrinks it and keeps the room).
    const int objects = getNumCollisionObjects();
    if (objects > unionFindRoom_) {
        unionFindRoom_ = std::max(objects, 2 * unionFindRoom_);
        getSimulationIslandManager()->getUnionFind().allocate(unionFindRoom_);
    }
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    // assign() would take exactly the room asked for, so a world that keeps growing by a body or two
    // would ask the heap at each new most; it doubles instead, as Bullet's own arrays do.
    const size_t objects = size_t(getNumCollisionObjects());
    if (objects > predicted_.capacity()) predicted_.reserve(std::max(objects, 2 * predicted_.capacity()));
    predicted_.assign(objects, 0);
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        predicted_[size_t(m_predictiveManifolds[i]->getBody0()->getWorldArrayIndex())] = 1;
    const int n = m_nonStaticRigidBodies.size();
    beforeSolve_.resize(size_t(n));
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < n; ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        BeforeSolve& b = beforeSolve_[size_t(i)];
        b.velocity = body.getLinearVelocity();
        b.clearPath = continuous && body.isActive() && !body.isStaticOrKinematicObject() &&
                      body.getCollisionShape()->isConvex() && sweptThisStep(body, b.velocity, timeStep) &&
                      !predicted_[size_t(body.getWorldArrayIndex())];
    }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    const int n = m_nonStaticRigidBodies.size();
    btTransform predicted;
    for (int i = 0; i < n; ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const BeforeSolve& b = beforeSolve_[size_t(i)];
        const btScalar stray = body->getCcdSweptSphereRadius() * kStrayShare;
        const bool sweep = sweptThisStep(*body, body->getLinearVelocity(), timeStep) && body->isActive() &&
                           !body->isStaticOrKinematicObject();
        if (sweep && b.clearPath &&
            ((body->getLinearVelocity() - b.velocity) * timeStep).length2() <= stray * stray) {
            body->setHitFraction(1);
            body->predictIntegratedTransform(timeStep, predicted);
            body->proceedToTransform(predicted);
            ++counts_.skipped;
            continue;
        }
        if (sweep) ++counts_.made;
        // Bullet's own integration, sweep included, one body at a time to keep its order.
        integrateTransformsInternal(&body, 1, timeStep);
    }
}

} // namespace engine::bullet
