// The practice dummy in a real Bullet world: its parts and masses, hanging still from its stand, and
// staying whole and near the stand when it is hit again and again.
#include "content/dummy/ragdoll_dummy.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Serves as both the fixed step and the frame time, so frame counts read as seconds: 20 * 60
// frames are twenty seconds.
constexpr double kDt = 1.0 / 60.0;
// SetUp fills `parts` in this order, so an index into one names the same part in the other.
const char* const kParts[] = {"Head",      "Chest",     "Pelvis",    "UpperArmL", "LowerArmL", "UpperArmR",
                              "LowerArmR", "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR"};

struct RagdollDummyTest : ::testing::Test {
    Engine engine;
    GameObject* dummy = nullptr;
    std::vector<Rigidbody*> parts;
    const glm::vec3 origin{2, 0, -1};

    void SetUp() override {
        engine.setFixedDeltaTime(kDt);
        BulletPhysicsWorld::install(engine);
        GameObject* floor = engine.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {40, 1, 40};
        dummy = content::buildRagdollDummy(engine, nullptr, origin);
        for (const char* name : kParts) {
            GameObject* p = dummy->findChild(name);
            // A part that isn't found is stored as null, not skipped, which keeps the indices
            // matched and lets the first test name it.
            parts.push_back(p ? p->getComponent<Rigidbody>() : nullptr);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // The largest distance of any part from the stand's foot, and whether every pose is finite.
    float farthest(bool& finite) const {
        finite = true;
        float worst = 0;
        glm::vec3 foot = origin + glm::vec3(0, 0, -0.6f);
        for (Rigidbody* rb : parts) {
            glm::vec3 p = rb->transform().position();
            glm::quat q = rb->transform().rotation();
            // One NaN or infinity makes the whole sum non-finite, so one check covers a vector. It
            // is needed because std::max(worst, NaN) returns worst, which would hide a broken pose
            // from the distance.
            finite &= std::isfinite(p.x + p.y + p.z) && std::isfinite(q.x + q.y + q.z + q.w);
            worst = std::max(worst, glm::length(p - foot));
        }
        return worst;
    }
};

TEST_F(RagdollDummyTest, HasElevenTaggedBodiesOfFortyOneKilogramsAndAStaticStand) {
    float mass = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        ASSERT_NE(parts[i], nullptr) << kParts[i];
        EXPECT_EQ(parts[i]->gameObject().tag(), "body") << kParts[i];
        mass += parts[i]->mass;
    }
    EXPECT_FLOAT_EQ(mass, 41.0f);
    // The search covers the whole engine, so this also shows that nothing besides the parts, such
    // as the floor, carries the tag.
    EXPECT_EQ(engine.findAllWithTag("body").size(), 11u);
    GameObject* stand = dummy->findChild("Stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getComponentInChildren<Rigidbody>(), nullptr);
    EXPECT_EQ(stand->getComponentsInChildren<BoxCollider>().size(), 2u);
    EXPECT_NE(stand->tag(), "body");
    // Ten joints between the parts and the chest's pin to the world.
    EXPECT_EQ(dummy->getComponentsInChildren<Joint>().size(), 11u);
    EXPECT_EQ(dummy->findChild("Chest")->getComponent<PinJoint>()->connectedBody.get(), nullptr);
}

TEST_F(RagdollDummyTest, HangsStillFromItsStandForTwentySeconds) {
    // Taken before the first step, so the initial settling counts towards the drift limit too.
    std::vector<glm::vec3> start;
    for (Rigidbody* rb : parts)
        start.push_back(rb->transform().position());
    steps(20 * 60);
    bool finite = false;
    farthest(finite);
    ASSERT_TRUE(finite);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_LT(glm::length(parts[i]->transform().position() - start[i]), 0.1f)
            << kParts[i] << " sagged or drifted";
        EXPECT_LT(glm::length(parts[i]->velocity()), 0.05f) << kParts[i] << " still moving";
    }
    // The pin's place in the chest's own space, carried to the world by the chest's current pose;
    // a chest that slides or turns off its pin shows up here.
    glm::vec3 pin = dummy->findChild("Chest")->transform().transformPoint({0, 0.15f, 0});
    EXPECT_LT(glm::length(pin - (origin + content::kDummyPinPoint)), 0.01f);
    for (Rigidbody* rb : parts)
        EXPECT_GT(rb->transform().position().y, 0.1f) << "hangs clear of the floor";
}

TEST_F(RagdollDummyTest, StaysWholeAndNearTheStandUnderRepeatedBlows) {
    steps(30);
    std::vector<HingeJoint*> hinges = dummy->getComponentsInChildren<HingeJoint>();
    ASSERT_EQ(hinges.size(), 4u);
    // Phase 0: gun-sized blows (3 N·s, two 50 g balls at 30 m/s); phase 1: hammer blows (30 N·s).
    for (float strength : {3.0f, 30.0f}) {
        SCOPED_TRACE(strength);
        // The maxima restart for each strength but the dummy does not: the hammer blows begin from
        // the pose and motion the lighter ones left.
        float worst = 0, hingeWorst = 0;
        for (int blow = 0; blow < 300; ++blow) {
            // 7 and 11 share no factor, so any 11 blows in a row hit each part once: 0, 7, 3, 10,
            // 6, 2, 9, 5, 1, 8, 4.
            Rigidbody* target = parts[size_t(blow * 7 % 11)];
            // The fixed -1 in z keeps the vector from being zero before it is normalized, and
            // using only the blow number makes every run push the same way.
            glm::vec3 dir =
                glm::normalize(glm::vec3(std::sin(float(blow)), 0.3f * std::cos(float(blow) * 0.7f), -1.0f));
            target->addForce(dir * strength, ForceMode::Impulse);
            // Only a twentieth of a second passes between blows, so their motion can build up.
            steps(3);
            bool finite = false;
            worst = std::max(worst, farthest(finite));
            ASSERT_TRUE(finite) << "blow " << blow;
            // Measures how far a hinge is outside 0..maxAngle: with a maxAngle of 140, an angle of
            // 150 gives 10 and one of -5 gives 5. Inside the range both terms are zero or less, so
            // the maximum stays put.
            for (HingeJoint* h : hinges)
                hingeWorst = std::max(hingeWorst, std::max(-h->angle(), h->angle() - h->maxAngle));
        }
        EXPECT_LT(worst, 3.0f);
        // Bullet's hinge limits give under a hard blow; they must still hold against ordinary fire.
        if (strength < 10) {
            EXPECT_LT(hingeWorst, 15.0f) << "elbows and knees bend only their own way";
        }
        // Read three steps after the last blow, while the chest may still be swinging, hence a
        // wider limit than in the hanging test.
        glm::vec3 pin = dummy->findChild("Chest")->transform().transformPoint({0, 0.15f, 0});
        EXPECT_LT(glm::length(pin - (origin + content::kDummyPinPoint)), 0.05f) << "the pin holds";
    }
    steps(40 * 60);
    for (Rigidbody* rb : parts)
        EXPECT_LT(glm::length(rb->velocity()), 0.1f) << "settles again";
}

} // namespace
