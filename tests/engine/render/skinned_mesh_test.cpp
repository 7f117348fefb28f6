// Linear blend skinning as the renderer does it: a vertex follows the bones it is weighted to, a
// blend of two lies between them, the rest pose gives the mesh as it was built, and the world box
// (what culling and a headless run see) holds every posed vertex. The shader computes the same sum;
// the windowed smoke test checks the picture.
#include "engine/core/engine.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                                  << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// A skeleton of two bones (a shin hanging from a thigh), one unit apart, under a root object, and a
// mesh of three vertices: one on each bone and one at the knee shared half and half.
struct Leg {
    Engine engine;
    GameObject* root = nullptr;
    Transform* thigh = nullptr;
    Transform* shin = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    std::shared_ptr<SkinnedMesh> mesh = std::make_shared<SkinnedMesh>("leg");

    Leg() {
        engine.addService(std::make_unique<HeadlessRenderer>());
        root = engine.createObject("Character");
        root->transform().setPosition({5, 0, 0});
        GameObject* t = engine.createObject("Thigh", root);
        t->transform().setLocalPosition({0, 2, 0});
        GameObject* s = engine.createObject("Shin", t);
        s->transform().setLocalPosition({0, -1, 0});
        thigh = &t->transform();
        shin = &s->transform();

        // Mesh space is the root's; a bind pose is the inverse of the bone's rest place in it.
        mesh->positions = {{0.2f, 1.5f, 0}, {0.2f, 1.0f, 0}, {0.2f, 0.2f, 0}};
        mesh->normals.assign(3, glm::vec3(1, 0, 0));
        mesh->indices = {0, 1, 2};
        mesh->boneIndices = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
        mesh->boneWeights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}};
        mesh->bindPoses = {glm::inverse(glm::translate(glm::mat4(1.0f), {0, 2, 0})),
                           glm::inverse(glm::translate(glm::mat4(1.0f), {0, 1, 0}))};
        mesh->boneNames = {"Thigh", "Shin"};
        mesh->finishSkin();
        GameObject* body = engine.createObject("Body", root);
        skin = body->addComponent<SkinnedMeshRenderer>();
        skin->mesh = mesh;
        skin->rootBone = thigh;
        skin->bones = {thigh, shin};
    }
    glm::vec3 posed(size_t vertex) {
        std::vector<glm::mat4> m;
        skin->skinningMatrices(m);
        return mesh->skinnedPosition(vertex, m);
    }
};

TEST(SkinnedMesh, TheRestPoseGivesTheMeshAsBuiltWhereverTheCharacterStands) {
    Leg leg;
    for (size_t i = 0; i < 3; ++i)
        expectNear(leg.posed(i), leg.mesh->positions[i] + glm::vec3(5, 0, 0), "rest");
}

TEST(SkinnedMesh, AVertexWeightedToOneBoneFollowsItAndABlendLiesBetween) {
    Leg leg;
    // The knee bends 90 degrees forward: the shin's vertex swings with it, the thigh's stays.
    leg.shin->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    glm::vec3 knee = leg.shin->position();
    glm::vec3 shinVertex = leg.shin->transformPoint({0.2f, -0.8f, 0});
    expectNear(leg.posed(0), {5.2f, 1.5f, 0}, "thigh vertex");
    expectNear(leg.posed(2), shinVertex, "shin vertex");
    EXPECT_GT(std::abs(shinVertex.z), 0.7f) << "the shin vertex moved forward";
    // Half and half at the knee: the average of where each bone alone would put it.
    glm::vec3 byThigh = glm::vec3(5.2f, 1.0f, 0), byShin = leg.shin->transformPoint({0.2f, 0, 0});
    expectNear(leg.posed(1), 0.5f * (byThigh + byShin), "knee vertex");
    EXPECT_NEAR(glm::distance(knee, leg.shin->position()), 0.0f, 1e-6f);

    // Moving the whole skeleton moves every vertex with it.
    leg.thigh->setLocalPosition({0, 3, 0});
    expectNear(leg.posed(0), {5.2f, 2.5f, 0}, "thigh vertex lifted");
}

TEST(SkinnedMesh, WeightsAreNormalisedAndABoneLessVertexFallsToItsFirstBone) {
    SkinnedMesh mesh("m");
    mesh.positions = {{0, 0, 0}, {1, 0, 0}};
    mesh.bindPoses = {glm::mat4(1.0f), glm::mat4(1.0f)};
    mesh.boneIndices = {{0, 1, 0, 0}, {1, 0, 0, 0}};
    mesh.boneWeights = {{2, 2, 0, 0}, {0, 0, 0, 0}};
    mesh.finishSkin();
    EXPECT_EQ(mesh.boneWeights[0], glm::vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(mesh.boneWeights[1], glm::vec4(1, 0, 0, 0));
    EXPECT_TRUE(mesh.skinIsValid());
    mesh.boneIndices[1] = {2, 0, 0, 0}; // past the bones
    EXPECT_FALSE(mesh.skinIsValid());
}

TEST(SkinnedMesh, AMissingBoneHoldsItsVerticesAtRestUnderTheRenderersObject) {
    Leg leg;
    leg.shin->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    leg.engine.destroy(&leg.shin->gameObject());
    expectNear(leg.posed(2), leg.mesh->positions[2] + glm::vec3(5, 0, 0), "orphaned shin vertex");
    leg.skin->bones.resize(1); // a list shorter than the mesh's bones: the same
    expectNear(leg.posed(2), leg.mesh->positions[2] + glm::vec3(5, 0, 0), "short list");
}

TEST(SkinnedMesh, WorldBoundsHoldEveryPosedVertexWithoutAWindow) {
    Leg leg;
    const glm::quat bends[] = {glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)),
                               glm::angleAxis(glm::radians(-150.0f), glm::vec3(0, 0, 1))};
    for (const glm::quat& q : bends) {
        leg.shin->setLocalRotation(q);
        leg.thigh->setLocalRotation(glm::inverse(q));
        Bounds b = leg.skin->worldBounds();
        for (size_t i = 0; i < 3; ++i) {
            glm::vec3 p = leg.posed(i);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, b.min - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(p, b.max + 1e-4f)))
                << "vertex " << i;
        }
        // Sensible, not the whole world: about the leg's size.
        EXPECT_LT(glm::length(b.size()), 4.0f);
    }
    leg.engine.frame(1.0 / 60.0); // the headless renderer takes the skin without a window
}

TEST(SkinnedMesh, ACopyOfTheCharacterSkinsWithItsOwnBones) {
    Leg leg;
    GameObject* copy = leg.engine.instantiate(*leg.root, {-3, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* skin = copy->findChild("Body")->getComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->bones.size(), 2u);
    EXPECT_EQ(skin->bones[1].get(), &copy->findChild("Thigh/Shin")->transform());
    EXPECT_EQ(skin->rootBone.get(), &copy->findChild("Thigh")->transform());
    expectNear(skin->worldBounds().center(), leg.skin->worldBounds().center() - glm::vec3(8, 0, 0), "copy");
}

} // namespace
