// The step's own reading of a collider's world scale against the transform's: the same bits for
// chains whose scales do not multiply exactly, mirrored scales, reparented objects, and a chain too
// deep for the walk's fixed stack.
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet/bullet_world_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace engine;

// Compares bytes because == on floats is too lenient here: it takes 0 and -0 as equal, which
// mirrored scales could otherwise hide.
void expectSameBits(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(glm::vec3)), 0)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// Builds a chain root first and returns its deepest object.
GameObject* chain(Engine& engine, const std::vector<glm::vec3>& scales) {
    // The first object gets no parent and becomes the root; each later one hangs under the one
    // before it. An empty list would return null.
    GameObject* parent = nullptr;
    for (const glm::vec3& s : scales) {
        GameObject* o = engine.createObject("Link", parent);
        o->transform().setLocalScale(s);
        o->transform().setLocalEulerAngles({10, 20, 30});
        parent = o;
    }
    return parent;
}

TEST(WorldScale, AgreesWithTheTransformToTheBit) {
    // Float products depend on the order of multiplying, so these chains expose a walk that groups
    // them differently. In the last one, y from the root is 1e20 * 1e20, which overflows to
    // infinity and stays there, while from the leaf it is 1e-10 * 1e20 * 1e20 = 1e30.
    const std::vector<std::vector<glm::vec3>> cases = {
        {{1, 1, 1}},
        {{0.3f, 3.7f, 1e-3f}},
        {{0.1f, 0.1f, 0.1f}, {3, 3, 3}},
        {{3, 3, 3}, {0.1f, 0.1f, 0.1f}},
        {{1.0f / 3, 0.7f, 1.3f}, {0.1f, 7.7f, 0.9f}, {3.3f, 1.1f, 0.01f}},
        {{-2, 1, 1}, {0.3f, -0.3f, 0.3f}, {1.7f, 1.7f, -1.7f}, {0.11f, 9.1f, 1.01f}},
        {{1e-20f, 1e20f, 1}, {1e-20f, 1e20f, 1}, {1e10f, 1e-10f, 0.5f}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Engine engine;
        GameObject* leaf = chain(engine, cases[i]);
        expectSameBits(bullet::worldScale(*leaf), leaf->transform().lossyScale(), "case " + std::to_string(i));
    }
}

TEST(WorldScale, FollowsAReparentedObjectAndAChainDeeperThanItsStack) {
    Engine engine;
    GameObject* a = chain(engine, {{0.1f, 0.2f, 0.3f}, {1.1f, 1.2f, 1.3f}});
    GameObject* b = chain(engine, {{7, 0.7f, 0.07f}});
    GameObject* leaf = engine.createObject("Leaf", a);
    leaf->transform().setLocalScale({0.9f, 1.9f, 2.9f});
    expectSameBits(bullet::worldScale(*leaf), leaf->transform().lossyScale(), "under a");
    // The leaf's chain shrinks from three objects to two and shares no ancestor with the old one,
    // so a scale kept from under a would show up here.
    leaf->setParent(b, false);
    expectSameBits(bullet::worldScale(*leaf), leaf->transform().lossyScale(), "under b");

    // The factors stay close to 1 so that 40 of them multiply to ordinary finite values; y, for
    // one, ends near 0.99^40, about 0.67. Overflow to infinity would make different orders look
    // alike.
    std::vector<glm::vec3> deep;
    for (int i = 0; i < 40; ++i)
        deep.push_back(glm::vec3(1.01f + 0.001f * float(i), 0.99f, 1.0f + 0.1f * float(i % 3)));
    GameObject* bottom = chain(engine, deep);
    expectSameBits(bullet::worldScale(*bottom), bottom->transform().lossyScale(), "40 deep");
    GameObject* atTheLimit = bottom;
    // Eight steps up from the 40th object reach the 32nd, whose chain has 32 objects counting
    // itself.
    for (int i = 0; i < 8; ++i)
        atTheLimit = atTheLimit->parent();
    expectSameBits(bullet::worldScale(*atTheLimit), atTheLimit->transform().lossyScale(), "32 deep");
}

} // namespace
