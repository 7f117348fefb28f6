// The closed-form sphere contacts against boxes and capsules: the hand-worked features a projectile
// meets (face, edge, corner, a centre inside, a capsule's side and cap), and many random poses held
// against Bullet's own GJK and EPA, the algorithm they replace.
#include "engine/physics/bullet/bullet_sphere_geometry.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using engine::bullet::sphereBoxContact;
using engine::bullet::sphereCapsuleContact;
using engine::bullet::SphereContact;

// Compares by the length of the difference vector, so one tolerance bounds the error in all three
// components together. The check is non-fatal: a wrong normal still lets the point and the
// distance be reported for the same case.
void expectNear(const btVector3& actual, const btVector3& expected, float tolerance, const char* what) {
    EXPECT_LT((actual - expected).length(), tolerance)
        << what << ": (" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") against ("
        << expected.x() << ", " << expected.y() << ", " << expected.z() << ")";
}

// One hand-worked contact. The normal points from the box or capsule towards the sphere, the point
// lies on the surface of the box or capsule, and the distance is the signed gap between the two
// surfaces, negative once they overlap.
struct Case {
    const char* name;
    btVector3 centre;
    btVector3 normal;
    btVector3 point;
    float distance;
};

// A 2 x 1 x 4 box at the origin and a sphere of radius 0.1.
TEST(SphereContactGeometry, BoxFeatures) {
    const btVector3 half(1.0f, 0.5f, 2.0f);
    // (s, s, 0) has length 1, so a centre moved by it from the edge is exactly 1 away from it, and
    // the gap is 1 - 0.1 = 0.9.
    const float s = std::sqrt(0.5f);
    // Each distance is the centre's signed distance to the box surface less the radius. Above the
    // top face that is 0.7 - 0.5 - 0.1 = 0.1. With the centre inside, the nearest face decides: at
    // y = -0.4 the bottom face is 0.1 away, which gives -0.1 - 0.1 = -0.2 and a normal out through
    // that face.
    const Case cases[] = {
        {"above the top face", {0.3f, 0.7f, -1.0f}, {0, 1, 0}, {0.3f, 0.5f, -1.0f}, 0.1f},
        {"resting on the top face", {0.3f, 0.6f, -1.0f}, {0, 1, 0}, {0.3f, 0.5f, -1.0f}, 0.0f},
        {"sunk into a side face", {1.05f, 0, 0}, {1, 0, 0}, {1.0f, 0, 0}, -0.05f},
        {"off an edge", {1.0f + s, 0.5f + s, 0}, {s, s, 0}, {1.0f, 0.5f, 0}, 0.9f},
        {"off a corner",
         {2.0f, 1.5f, 3.0f},
         btVector3(1, 1, 1).normalized(),
         {1.0f, 0.5f, 2.0f},
         std::sqrt(3.0f) - 0.1f},
        {"centre inside, nearest the bottom face",
         {0.2f, -0.4f, 0.5f},
         {0, -1, 0},
         {0.2f, -0.5f, 0.5f},
         -0.2f},
        {"centre inside, nearest the far end", {0, 0, -1.95f}, {0, 0, -1}, {0, 0, -2.0f}, -0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the identity pose the box's own frame is the world's, so the expected values need
        // no turning; the random poses further down cover rotation and translation.
        SphereContact got = sphereBoxContact(c.centre, 0.1f, btTransform::getIdentity(), half);
        expectNear(got.normal, c.normal, 1e-5f, "normal");
        expectNear(got.pointOnOther, c.point, 1e-5f, "point");
        EXPECT_NEAR(got.distance, c.distance, 1e-5f);
    }
}

// A capsule of radius 0.2 along y, its segment from y = -0.5 to 0.5, and a sphere of radius 0.1.
TEST(SphereContactGeometry, CapsuleFeatures) {
    // Distances run from the nearest point of the segment, less both radii. For the angled cap
    // that point is (0, 0.5, 0), the offset (0.6, 0.8, 0) has length 1 and the gap is 1 - 0.2 -
    // 0.1 = 0.7; the contact point is 0.2 along the offset, at (0.12, 0.66, 0).
    const Case cases[] = {
        {"beside the side", {0.5f, 0.3f, 0}, {1, 0, 0}, {0.2f, 0.3f, 0}, 0.2f},
        {"pressed into the side", {0, -0.1f, -0.25f}, {0, 0, -1}, {0, -0.1f, -0.2f}, -0.05f},
        {"above the top cap", {0, 1.0f, 0}, {0, 1, 0}, {0, 0.7f, 0}, 0.2f},
        {"off the cap at an angle", {0.6f, 1.3f, 0}, {0.6f, 0.8f, 0}, {0.12f, 0.66f, 0}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last three arguments are the axis index (1 is y), half the segment's length without
        // the caps, and the capsule's radius.
        SphereContact got = sphereCapsuleContact(c.centre, 0.1f, btTransform::getIdentity(), 1, 0.5f, 0.2f);
        expectNear(got.normal, c.normal, 1e-5f, "normal");
        expectNear(got.pointOnOther, c.point, 1e-5f, "point");
        EXPECT_NEAR(got.distance, c.distance, 1e-5f);
    }
    // A centre on the axis itself has no nearest side; any way out across the axis is as deep.
    SphereContact onAxis =
        sphereCapsuleContact({0, 0.2f, 0}, 0.1f, btTransform::getIdentity(), 1, 0.5f, 0.2f);
    // The centre is 0 from the axis, so the depth is both radii together: 0 - 0.2 - 0.1 = -0.3.
    EXPECT_NEAR(onAxis.distance, -0.3f, 1e-6f);
    EXPECT_NEAR(onAxis.normal.y(), 0.0f, 1e-6f);
    // The offset from the axis is zero here and cannot simply be normalised; a unit length shows
    // that a real direction was chosen instead.
    EXPECT_NEAR(onAxis.normal.length(), 1.0f, 1e-6f);
}

// What Bullet's general algorithm finds for the same pair.
SphereContact gjk(const btConvexShape& other, const btTransform& otherPose, const btVector3& centre,
                  float radius) {
    btSphereShape sphere(radius);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    // The sphere is shape A and the other shape is B. Bullet reports its normal and point on B,
    // with the normal pointing towards A, which matches SphereContact; swapping the two would flip
    // the normal and put the point on the sphere.
    btGjkPairDetector detector(&sphere, &other, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), centre);
    input.m_transformB = otherPose;
    btPointCollector out;
    detector.getClosestPoints(input, out, nullptr);
    EXPECT_TRUE(out.m_hasResult);
    return {out.m_normalOnBInWorld, out.m_pointInWorld, out.m_distance};
}

TEST(SphereContactGeometry, AgreesWithBulletsGjkOnRandomPoses) {
    // A fixed seed repeats the same poses on every run of a build, so the index traced below is
    // enough to find a failing pose again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.05f, 1.0f);
    auto vec = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
    int inside = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        btTransform pose(btQuaternion(vec(1).normalized(), unit(random) * SIMD_PI), vec(2));
        const float radius = size(random) * 0.3f;
        // Each world coordinate of the centre lies within 1.5 of the shape's origin, near enough
        // to give overlaps as well as gaps.
        const btVector3 centre = pose.getOrigin() + vec(1.5f);
        if (i % 2 == 0) {
            const btVector3 half(size(random), size(random), size(random));
            btBoxShape box(half);
            box.setMargin(0); // Bullet rounds a box's edges by its margin; the game's boxes are sharp
            SphereContact mine = sphereBoxContact(centre, radius, pose, half);
            SphereContact theirs = gjk(box, pose, centre, radius);
            // The distance is the centre's signed distance less the radius, so it falls below
            // -radius exactly when the centre is inside the box. The comparison adds 0 or 1 to the
            // count.
            inside += mine.distance < -radius;
            EXPECT_NEAR(mine.distance, theirs.distance, 2e-3f);
            // Within 0.01 of touching only the distances are compared. Elsewhere the normal and
            // point are held to 0.02, ten times looser than the distance.
            if (std::abs(mine.distance) > 1e-2f) {
                expectNear(mine.normal, theirs.normal, 2e-2f, "normal");
                expectNear(mine.pointOnOther, theirs.pointOnOther, 2e-2f, "point");
            }
        } else {
            // Only odd i arrive here, so halving first walks the axes in turn: 1, 3, 5, 7 give 0,
            // 1, 2, 0.
            const int axis = i / 2 % 3;
            const float capsuleRadius = size(random) * 0.5f, halfHeight = size(random);
            // Bullet takes the full distance between the cap centres, while sphereCapsuleContact
            // takes half of it, hence the doubling.
            btCapsuleShape y(capsuleRadius, 2 * halfHeight);
            btCapsuleShapeX x(capsuleRadius, 2 * halfHeight);
            btCapsuleShapeZ z(capsuleRadius, 2 * halfHeight);
            // The branches all end up as the base class, so the reference binds to one of the
            // three shapes above and not to a copy. The order must match the axis numbers: 0 is x,
            // 1 is y, 2 is z.
            const btCapsuleShape& capsule = axis == 0   ? x
                                            : axis == 1 ? y
                                                        : static_cast<const btCapsuleShape&>(z);
            SphereContact mine = sphereCapsuleContact(centre, radius, pose, axis, halfHeight, capsuleRadius);
            SphereContact theirs = gjk(capsule, pose, centre, radius);
            EXPECT_NEAR(mine.distance, theirs.distance, 2e-3f);
            if (std::abs(mine.distance) > 1e-2f) {
                expectNear(mine.normal, theirs.normal, 2e-2f, "normal");
                expectNear(mine.pointOnOther, theirs.pointOnOther, 2e-2f, "point");
            }
        }
    }
    // Guards the test itself: without enough such poses the centre-inside case would go almost
    // unchecked. Only boxes are counted.
    EXPECT_GT(inside, 5) << "the random poses put some centres inside a box";
}

} // namespace
