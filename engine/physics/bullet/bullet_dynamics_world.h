// Bullet's discrete dynamics world, with one sweep per fast body and step where Bullet makes two.
//
// Bullet sweeps a body whose step is longer than its continuous-collision threshold twice: once
// before the solver, to add a predictive contact for what it is about to hit, and once after, to stop
// it at the first hit along its solved path. When the first sweep found nothing and the solver left
// the velocity all but unchanged (a projectile in free flight, which only gravity bends), the second
// path is the first one within a sliver of the swept sphere's radius, and it is clear too: the body
// moves without it. Everything else is Bullet's own step.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::bullet {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    // Sweeps after the solver, made and skipped, since the world was created.
    struct SweepCounts {
        long long made = 0;
        long long skipped = 0;
    };
    SweepCounts sweepCounts() const { return counts_; }

protected:
    void calculateSimulationIslands() override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // Per entry of m_nonStaticRigidBodies, which stays put during a step.
    struct BeforeSolve {
        btVector3 velocity;
        bool clearPath = false; // swept before the solver, and the sweep found nothing
    };
    std::vector<BeforeSolve> beforeSolve_;
    std::vector<unsigned char> predicted_; // by world array index: has a predictive contact this step
    // The objects the two lists above and Bullet's union-find of the islands have room for from the
    // start; past that they double.
    static constexpr size_t kObjectsRoom = 256;
    int unionFindRoom_ = 0;
    SweepCounts counts_;
};

} // namespace engine::bullet
