/*
 * Gives Bullet closed-form contacts for a sphere against a box or a capsule, in place of its
 * general convex algorithms. Registration puts one creation function per shape pair and order into
 * the dispatcher, which then calls it to make an algorithm for each such pair it meets. The
 * algorithm works out a single contact from the current transforms at each step, turns it to suit
 * the pair's order and hands it to a manifold that lasts between steps.
 */
#include "engine/physics/bullet/bullet_sphere_contacts.h"

#include "engine/physics/bullet/bullet_sphere_geometry.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <new>

namespace engine::bullet {

namespace {

// One pair's contact: at most one point, kept in a persistent manifold so that the solver warm-starts
// from the last step's impulse as it does for every other pair.
class SphereContactAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                           SphereContacts::Other other, bool sphereFirst)
        : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold), other_(other),
          sphereFirst_(sphereFirst) {
        // A manifold passed in through info belongs to the caller. Only one obtained here is
        // released, refreshed and reported by this algorithm.
        if (!manifold_) {
            manifold_ =
                m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
            ownManifold_ = true;
        }
    }

    ~SphereContactAlgorithm() override {
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold_) return;
        // The result writes into whichever manifold it was last given, so this comes before any
        // point is added or refreshed.
        result->setPersistentManifold(manifold_);
        const btCollisionObjectWrapper* sphereSide = sphereFirst_ ? body0 : body1;
        const btCollisionObjectWrapper* otherSide = sphereFirst_ ? body1 : body0;
        // The wrapper's transform, not the collision object's: for a child of a compound shape it
        // is the child's own place.
        const btVector3& centre = sphereSide->getWorldTransform().getOrigin();
        const btScalar radius =
            static_cast<const btSphereShape*>(sphereSide->getCollisionShape())->getRadius();
        // The normal points from the other shape to the sphere, and the distance is negative in
        // overlap. With the sphere second both are turned round: for a box top at y = 1 and a
        // sphere reaching down to 0.98, the distance is -0.02 and the point moves from y = 1 to
        // 0.98, onto the sphere.
        SphereContact c;
        if (other_ == SphereContacts::Other::Box) {
            const auto* box = static_cast<const btBoxShape*>(otherSide->getCollisionShape());
            c = sphereBoxContact(centre, radius, otherSide->getWorldTransform(),
                                 box->getHalfExtentsWithMargin());
        } else {
            const auto* capsule = static_cast<const btCapsuleShape*>(otherSide->getCollisionShape());
            // Bullet's half height runs from the capsule's middle to a cap's centre, without the
            // radius.
            c = sphereCapsuleContact(centre, radius, otherSide->getWorldTransform(), capsule->getUpAxis(),
                                     capsule->getHalfHeight(), capsule->getRadius());
        }
        // Beyond the breaking distance the manifold only drops its stale point.
        if (c.distance <=
            manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) {
            // The manifold wants the normal on the second object and a point on its surface.
            if (sphereFirst_)
                result->addContactPoint(c.normal, c.pointOnOther, c.distance);
            else
                result->addContactPoint(-c.normal, c.pointOnOther + c.normal * c.distance, c.distance);
        }
        // Runs even when no point was added, as this is what drops a point the shapes have moved
        // away from. A borrowed manifold is left for its owner to refresh.
        if (ownManifold_) result->refreshContactPoints();
    }

    // Fast bodies are swept by the world's own continuous collision, not per pair.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 lets the bodies move the whole step.
        return 1;
    }

    // A borrowed manifold is its owner's to report.
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    SphereContacts::Other other_;
    bool sphereFirst_;
};

} // namespace

btCollisionAlgorithm*
SphereContacts::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1) {
    // The dispatcher destroys the algorithm and takes the memory back itself, so the memory has to
    // come from it and not from plain new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereContactAlgorithm));
    return new (memory) SphereContactAlgorithm(info, body0, body1, other, !m_swapped);
}

// Bullet looks the function up by the ordered pair of shape types, so each pair is registered both
// ways, the sphere-second ones marked as swapped. The dispatcher keeps the addresses of these
// members: this object must stay in place for as long as the dispatcher makes algorithms.
void SphereContacts::registerWith(btCollisionDispatcher& dispatcher) {
    sphereBox_.other = boxSphere_.other = Other::Box;
    sphereCapsule_.other = capsuleSphere_.other = Other::Capsule;
    boxSphere_.m_swapped = capsuleSphere_.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &sphereCapsule_);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &capsuleSphere_);
}

} // namespace engine::bullet
