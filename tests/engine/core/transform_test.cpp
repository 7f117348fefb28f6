// The transform's cached world pose against one composed from scratch after every kind of write,
// and its rotation helpers against glm's.
#include "engine/core/engine.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The world matrix the slow way: every local T * R * S up the chain, multiplied out each time.
glm::mat4 composedWorld(const GameObject& o) {
    const Transform& t = o.transform();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    // The parent's matrix goes on the left, so a point takes the child's own scale, turn and shift
    // first and the parent's after. Only local values are read, which keeps the world cache under
    // test out of its own reference.
    return o.parent() ? composedWorld(*o.parent()) * local : local;
}

// Composed from the quaternions, not read back from the matrix: a turn below an uneven scale, such
// as c's 45 degrees below b's {2, 1, 0.5}, shears the matrix, and a sheared matrix holds no plain
// rotation.
glm::quat composedRotation(const GameObject& o) {
    glm::quat q = o.transform().localRotation();
    return o.parent() ? composedRotation(*o.parent()) * q : q;
}

// A product axis by axis that takes no account of the turns between the levels. At the start c has
// b's {2, 1, 0.5} as its scale, although c itself is turned by 45 degrees.
glm::vec3 composedScale(const GameObject& o) {
    glm::vec3 s = o.transform().localScale();
    return o.parent() ? composedScale(*o.parent()) * s : s;
}

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << ", axis " << i;
}

// The same rotation (q and -q are one rotation).
void expectSameRotation(const glm::quat& a, const glm::quat& b, float tolerance, const std::string& what) {
    // The dot of two unit quaternions is the cosine of half the angle between them, so the
    // tolerance is not in radians: 1e-6 lets through about 0.0028 rad, or 0.16 degrees.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f - tolerance) << what;
}

// Every cached read of the object agrees with the pose composed from its locals.
void expectWorldMatchesLocals(const GameObject& o, const std::string& when) {
    const std::string what = when + ": " + o.path();
    const Transform& t = o.transform();
    const glm::mat4 m = composedWorld(o);
    // glm indexes a matrix by column, then row, and the failure message prints the two in that
    // order.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(t.localToWorldMatrix()[c][r], m[c][r], 1e-4f) << what << ", matrix " << c << r;
    expectNear(t.position(), glm::vec3(m[3]), 1e-4f, what + ", position");
    expectSameRotation(t.rotation(), composedRotation(o), 1e-6f, what + ", rotation");
    expectNear(t.lossyScale(), composedScale(o), 1e-5f, what + ", scale");
    // Off the origin and different on each axis, so that a lost turn or scale, or two swapped
    // axes, move the result.
    const glm::vec3 probe(0.3f, -1.2f, 2.0f);
    expectNear(t.transformPoint(probe), glm::vec3(m * glm::vec4(probe, 1.0f)), 1e-4f, what + ", point");
    // Two transforms add up their rounding, hence the wider tolerance. The way back needs a scale
    // without zeros, which holds for the scales these tests set.
    expectNear(t.inverseTransformPoint(t.transformPoint(probe)), probe, 1e-3f, what + ", back");
}

// Writes a new local position through the field list, as an editor would.
class PositionWriter final : public SkippingFieldVisitor {
public:
    using SkippingFieldVisitor::visit;
    explicit PositionWriter(glm::vec3 to) : to_(to) {}
    void visit(const char* name, glm::vec3& value) override {
        // The null check has to come first, since a std::string cannot be built from a null
        // pointer. Other vec3 fields in the list keep their values.
        if (name && std::string(name) == "localPosition") value = to_;
    }

private:
    glm::vec3 to_;
};

// googletest builds a new fixture for each test, so one test's reparenting never reaches the next.
// The pointers are plain ones: a test that destroys an object must not call expectAll afterwards,
// as that reads all four.
struct Chain : ::testing::Test {
    Engine engine;
    GameObject* a = nullptr; // a -> b -> c, and d on its own
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    GameObject* d = nullptr;

    void SetUp() override {
        a = engine.createObject("a");
        b = engine.createObject("b", a);
        c = engine.createObject("c", b);
        d = engine.createObject("d");
        a->transform().setLocalPosition({1, 2, 3});
        a->transform().setLocalEulerAngles({10, 20, 30});
        b->transform().setLocalPosition({0, 1, 0});
        // Uneven on purpose: with c turned below it, the order of scale and turn shows in c's
        // matrix.
        b->transform().setLocalScale({2, 1, 0.5f});
        c->transform().setLocalPosition({0.5f, 0, 1});
        c->transform().setLocalEulerAngles({0, 45, 0});
        d->transform().setLocalPosition({-4, 0, 1});
    }
    // Besides checking, these reads fill the caches, so each call also prepares the next write:
    // without it a write could land on a cache that was never filled and prove nothing.
    void expectAll(const std::string& when) {
        for (GameObject* o : {a, b, c, d})
            expectWorldMatchesLocals(*o, when);
    }
};

} // namespace

// Each step writes through one path after every cache is full, so a stale cache shows at once.
TEST_F(Chain, TheCachedWorldPoseFollowsEveryWritePath) {
    // The order matters, as each entry starts from the hierarchy and poses the one before it left
    // behind.
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"the root moves",
         [&] {
             a->transform().setLocalPosition({-2, 0, 5});
         }},
        {"the root turns",
         [&] {
             a->transform().rotate({0, 90, 0});
         }},
        {"the middle scales",
         [&] {
             // b itself stays where it is, but c's offset of {0.5, 0, 1} goes from {1, 0, 0.5} to
             // {0.5, 0, 1} in b's axes, so c's cached position has to go stale too.
             b->transform().setLocalScale({1, 3, 1});
         }},
        {"the middle turns in place",
         [&] { b->transform().setLocalRotation(glm::angleAxis(0.7f, glm::vec3(1, 0, 0))); }},
        {"the leaf moves in the world",
         [&] {
             // The world position has to be turned into a local one through both a and b, with b's
             // scale at {1, 3, 1} by now.
             c->transform().setPosition({3, 3, 3});
         }},
        {"the leaf turns in the world",
         [&] { c->transform().setRotation(glm::angleAxis(1.1f, glm::vec3(0, 0, 1))); }},
        {"the leaf looks at a point",
         [&] {
             c->transform().lookAt({0, 10, 0});
         }},
        {"the middle translates along itself",
         [&] {
             b->transform().translate({0, 0, 2});
         }},
        {"the root sets its world pose",
         [&] {
             // glm's quaternion constructor takes w first, so this is no rotation at all.
             a->transform().setPositionAndRotation({7, 0, 0}, glm::quat(1, 0, 0, 0));
         }},
        {"the middle goes below d, keeping its world pose", [&] { b->setParent(d, true); }},
        {"d moves with the middle below it",
         [&] {
             // The chain is now d -> b -> c with a on its own, so the move must reach c through a
             // parent that b did not have when the test began.
             d->transform().setLocalPosition({0, -3, 0});
         }},
        {"the leaf becomes a root, keeping its local pose", [&] { c->setParent(nullptr, false); }},
        {"the leaf goes back below the middle", [&] { c->setParent(b, false); }},
        {"the old root goes below the leaf", [&] { a->setParent(c, true); }},
        {"the middle's field list is written",
         [&] {
             // The visitor assigns through a reference instead of calling a setter such as
             // setLocalPosition, and the cached pose has to follow all the same.
             PositionWriter writer({1, -1, 2});
             b->transform().fields(writer);
         }},
        {"d scales everything below it",
         [&] {
             // By this point the chain runs d -> b -> c -> a, so a single write at the top has to
             // show in all four objects.
             d->transform().setLocalScale({0.5f, 0.5f, 0.5f});
         }},
    };
    expectAll("at first");
    // A copy, to be compared with c's position once all the writes are done.
    const glm::vec3 before = c->transform().position();
    for (const auto& [when, write] : writes) {
        write();
        expectAll("after " + when);
    }
    // If no write had any effect, the world poses would still agree with the locals and every
    // check above would pass.
    EXPECT_NE(c->transform().position(), before) << "the writes moved the leaf";
}

// A reparenting that keeps the world pose holds it also below a parent whose own cache was full.
TEST_F(Chain, ReparentingKeepsTheWorldPoseThroughFullCaches) {
    // Fills the caches of c and of its parent to be, d, before the reparenting.
    expectAll("at first");
    const glm::vec3 p = c->transform().position();
    const glm::quat q = c->transform().rotation();
    c->setParent(d, true);
    expectNear(c->transform().position(), p, 1e-4f, "below d");
    expectSameRotation(c->transform().rotation(), q, 1e-6f, "below d");
    // d goes from {-4, 0, 1} to the origin, a shift of (4, 0, -1). d has no turn or scale, so c
    // moves by just that much.
    d->transform().setLocalPosition({0, 0, 0});
    expectNear(c->transform().position() - p, glm::vec3(4, 0, -1), 1e-4f, "after d moved by (4, 0, -1)");
    expectAll("after d moved");
}

// A new object made where a destroyed parent lived must not pass for it.
TEST_F(Chain, AParentMadeInADestroyedOnesPlaceIsNotMistakenForIt) {
    GameObject* e = engine.createObject("e", a);
    expectWorldMatchesLocals(*e, "below a");
    // Taken out from below a first, so that e is not destroyed along with it.
    e->setParent(nullptr, false);
    // Destroyed at once and not at the end of a frame, so an object created next can get the same
    // memory.
    engine.destroyImmediate(a);
    // Each f is gone before the next is made, which lets an address come round again. The
    // positions differ by 1 along x, so a pose kept from f4 would put e one unit off below f5.
    for (int i = 0; i < 20; ++i) {
        GameObject* f = engine.createObject("f" + std::to_string(i));
        f->transform().setLocalPosition({float(i), 0, 0});
        e->setParent(f, false);
        expectWorldMatchesLocals(*e, "below f" + std::to_string(i));
        e->setParent(nullptr, false);
        engine.destroyImmediate(f);
    }
}

// Physics writes the body's pose back every step; what hangs below the body follows it.
TEST(TransformCache, ChildrenFollowABodyThatPhysicsMoves) {
    Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    BulletPhysicsWorld::install(engine);
    GameObject* ball = engine.createObject("ball");
    ball->transform().setPosition({0, 10, 0});
    ball->addComponent<SphereCollider>();
    auto* body = ball->addComponent<Rigidbody>();
    // The spin carries the marker, one unit off the centre, around the ball, so the check covers
    // the body's rotation as well as its fall.
    body->setAngularVelocity({0, 0, 3});
    GameObject* marker = engine.createObject("marker", ball);
    marker->transform().setLocalPosition({0, 1, 0});
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0 / 60.0);
        // Reading the marker after every frame fills its cache again, so each later step has a
        // full cache to outdate.
        expectWorldMatchesLocals(*marker, "step " + std::to_string(i));
    }
    // Shows that physics moved the ball at all, for the marker would agree with a ball at rest
    // too. Thirty frames make half a second, and at 9.81 m/s² that is a fall of about 1.2, to
    // roughly 8.8.
    EXPECT_LT(ball->transform().position().y, 9.0f) << "the ball fell";
}

// --- Rotation helpers ----------------------------------------------------------------------------

namespace {

// glm::slerp goes on past the ends for a t outside 0 to 1, so the clamp makes the reference stop
// there, as the engine's slerp is expected to. At t = 1.5 both must give the end rotation.
glm::quat glmSlerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f)));
}

// Four normal deviates, normalized, favour no direction, so all rotations are equally likely. The
// order in which the four arguments are drawn is up to the compiler, so one seed can give other
// rotations elsewhere.
glm::quat randomRotation(std::mt19937& rng) {
    std::normal_distribution<float> n;
    return glm::normalize(glm::quat(n(rng), n(rng), n(rng), n(rng)));
}

} // namespace

TEST(RotationHelpers, SlerpMatchesGlmsAtEveryAngle) {
    const glm::quat id(1, 0, 0, 0);
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, -0.5f));
    struct Case {
        const char* name;
        glm::quat a, b;
    };
    const glm::quat tilted = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));
    // Half a turn is spelled out to make its dot with id exactly 0. angleAxis would leave a tiny
    // rounded w, whose sign decides which way round the slerp goes. The negated ends have a
    // negative dot and must be flipped to take the short way.
    const std::vector<Case> cases = {
        {"the same", tilted, tilted},
        {"1e-7 rad apart", id, glm::angleAxis(1e-7f, axis)},
        {"1e-4 rad apart", id, glm::angleAxis(1e-4f, axis)},
        {"10 degrees", tilted, tilted * glm::angleAxis(glm::radians(10.0f), axis)},
        // The widest angle of each number of series terms.
        {"22.9 degrees", id, glm::angleAxis(glm::radians(22.9f), axis)},
        {"51.6 degrees", id, glm::angleAxis(glm::radians(51.6f), axis)},
        {"91 degrees", id, glm::angleAxis(glm::radians(91.0f), axis)},
        {"119.9 degrees", id, glm::angleAxis(glm::radians(119.9f), axis)},
        {"121 degrees", id, glm::angleAxis(glm::radians(121.0f), axis)},
        {"179.9 degrees", id, glm::angleAxis(glm::radians(179.9f), axis)},
        {"half a turn", id, glm::quat(0, 0, 1, 0)},
        {"opposite signs of one rotation", tilted, -tilted},
        {"the long way round given", id, -glm::angleAxis(glm::radians(60.0f), axis)},
    };
    for (const Case& c : cases)
        for (float t : {0.0f, 1e-3f, 0.1167f, 0.5f, 0.9f, 1.0f, -0.5f, 1.5f}) {
            glm::quat ours = slerp(c.a, c.b, t);
            glm::quat theirs = glmSlerp(c.a, c.b, t);
            EXPECT_NEAR(glm::length(ours), 1.0f, 1e-6f) << c.name << ", t " << t;
            // The same quaternion, not only the same rotation: callers blend it further.
            EXPECT_NEAR(glm::length(ours - theirs), 0.0f, 6e-7f) << c.name << ", t " << t;
            // Slerp at a t fixed beforehand does the same sums from its table.
            glm::quat fixed = SlerpAt(t)(c.a, c.b);
            // Exact equality without a tolerance: both forms must do the same float operations in
            // the same order.
            EXPECT_TRUE(fixed == ours) << c.name << ", t " << t << ": " << glm::length(fixed - ours);
        }
}

// Pairs at every angle up to a half turn, about random axes, from random rotations.
TEST(RotationHelpers, SlerpMatchesGlmsOverManyRandomPairs) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::normal_distribution<float> n;
    float worst = 0.0f;
    int fixedDiffers = 0; // pairs where slerp at a t fixed beforehand gives another result
    for (int i = 0; i < 40000; ++i) {
        glm::quat a = randomRotation(rng);
        glm::vec3 axis = glm::normalize(glm::vec3(n(rng), n(rng), n(rng)));
        // Multiplied on the right of a, the turn is itself the angle between the pair: a draw of
        // 0.5 puts b 90 degrees from a.
        glm::quat b = a * glm::angleAxis(unit(rng) * glm::pi<float>(), axis);
        // Every third b keeps its rotation but changes sign, so the flip to the short way is tried
        // at all angles as well.
        if (i % 3 == 0) b = -b;
        float t = unit(rng);
        const glm::quat ours = slerp(a, b, t);
        // Only the largest error is kept and checked once after the loop, so a fault gives one
        // failure and not thousands.
        worst = std::max(worst, glm::length(ours - glmSlerp(a, b, t)));
        if (SlerpAt(t)(a, b) != ours) ++fixedDiffers;
    }
    EXPECT_LT(worst, 6e-7f); // a few float roundings: glm's own error is about 2e-7
    EXPECT_EQ(fixedDiffers, 0);
}

// The shortened products against glm's full ones, over random rotations and distances, a negative
// distance, a zero one and a turn by a negative angle among them.
TEST(RotationHelpers, AheadAndTurnAboutYMatchGlmsProducts) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        const glm::quat q = randomRotation(rng);
        const float distance = i == 0 ? 0.0f : 10.0f * unit(rng);
        const glm::vec3 full = q * glm::vec3(0, 0, distance);
        // Float rounding grows with the size of the result, so the tolerance does too: 1e-6 at
        // distance 0, 1.1e-5 at 10.
        EXPECT_LE(glm::length(ahead(q, distance) - full), 1e-6f * (1.0f + std::abs(distance))) << "case " << i;
        // 3.2 is slightly more than pi, so the turns reach just past half a turn both ways.
        const glm::quat turn = glm::angleAxis(3.2f * unit(rng), glm::vec3(0, 1, 0));
        EXPECT_LE(glm::length(turnedAboutY(q, turn) - q * turn), 1e-6f) << "case " << i;
    }
}

TEST(RotationHelpers, LookRotationMatchesGlmsAndTurnsForwardOntoTheDirection) {
    struct Case {
        const char* name;
        glm::vec3 forward, up;
    };
    // The two steep cases lie on either side of the 0.9999 limit below: {0.02, 1, 0} has a
    // normalized y of about 0.9998 and keeps its up, {0.01, 1, 0} has about 0.99995 and does not.
    const std::vector<Case> cases = {
        {"ahead", {0, 0, 1}, {0, 1, 0}},
        {"behind", {0, 0, -3}, {0, 1, 0}},
        {"right", {5, 0, 0}, {0, 1, 0}},
        {"left and down", {-1, -2, 0.1f}, {0, 1, 0}},
        {"straight up", {0, 4, 0}, {0, 1, 0}},
        {"just steep enough to keep up", {0.02f, 1, 0}, {0, 1, 0}},
        {"too steep to keep up", {0.01f, 1, 0}, {0, 1, 0}},
        {"straight down", {0, -1, 0}, {0, 1, 0}},
        {"up, along z", {0, 0, 2}, {0, 0, 1}},
        {"a long up", {1, 1, 1}, {0, 10, 0}},
        {"a tilted up", {0.3f, -0.2f, 0.9f}, {1, 1, 0}},
        {"behind, rolled", {-0.1f, 0.05f, -1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        glm::quat q = lookRotation(c.forward, c.up);
        const glm::vec3 f = glm::normalize(c.forward);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << c.name;
        expectNear(q * glm::vec3(0, 0, 1), f, 1e-5f, std::string(c.name) + ", forward");
        glm::vec3 u = glm::normalize(c.up);
        // With forward almost along up, their cross product nearly vanishes and glm's result is no
        // reference. Such cases are held only to unit length and the right forward, which are
        // checked above for every case.
        if (std::abs(glm::dot(f, u)) <= 0.9999f) {
            expectSameRotation(q, glm::quatLookAtLH(f, u), 1e-6f, c.name);
            EXPECT_GT(glm::dot(q * glm::vec3(0, 1, 0), u), 0.0f) << c.name << ": up stays up";
        }
    }
}

TEST(RotationHelpers, LookRotationMatchesGlmsForRandomDirections) {
    std::mt19937 rng(11);
    std::normal_distribution<float> n;
    for (int i = 0; i < 5000; ++i) {
        glm::vec3 f(n(rng), n(rng), n(rng)), u(n(rng), n(rng), n(rng));
        // The world's up, which has a shorter path of its own, and any other up.
        if (std::abs(glm::normalize(f).y) <= 0.999f)
            expectSameRotation(lookRotation(f), glm::quatLookAtLH(glm::normalize(f), glm::vec3(0, 1, 0)), 1e-6f,
                               "case " + std::to_string(i) + ", world up");
        // A wider margin than the 0.9999 of the fixed cases: within about 2.6 degrees of parallel
        // the short cross product magnifies rounding. The check against the world's up comes
        // before this, so a skipped pair still gets it.
        if (std::abs(glm::dot(glm::normalize(f), glm::normalize(u))) > 0.999f) continue;
        // u goes in at whatever length it was drawn, so its length must make no difference to the
        // result.
        expectSameRotation(lookRotation(f, u), glm::quatLookAtLH(glm::normalize(f), u), 1e-6f,
                           "case " + std::to_string(i));
    }
}
