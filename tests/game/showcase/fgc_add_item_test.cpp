// FGC_addItem puts clothing on the showcase's skinned character: each garment's skinned mesh moves
// under the character and bends with its bones, found by name; an empty field writes its line; a
// garment cut for a bone the skeleton lacks is left off whole, with its line. EnableMesh is here too:
// it sets the visibility of a mesh when it starts.
#include "content/models/character_model.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/showcase/enable_mesh.h"
#include "game/showcase/fgc_add_item.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr const char* kNoItem1 = "FGC_addItem Script. No Item1 found.";
constexpr const char* kNoItem2 = "FGC_addItem Script. No Item2 found.";

struct Dressing : ::testing::Test {
    Engine engine;
    content::CharacterParts character;
    game::FGC_addItem* dresser = nullptr;
    void SetUp() override {
        character = content::buildCharacter(engine, "Character", {1, 0, 0}, 30.0f, false);
        dresser = character.root->addComponent<game::FGC_addItem>();
    }
    std::vector<SkinnedMeshRenderer*> skins() const {
        return character.root->getComponentsInChildren<SkinnedMeshRenderer>(true);
    }
    int count(const log::Capture& log, const std::string& line) const {
        return int(std::count(log.lines.begin(), log.lines.end(), line));
    }
};

TEST_F(Dressing, BothFieldsEmptyWriteBothLinesAndChangeNothing) {
    size_t objectsBefore = 0;
    engine.forEachObject([&](GameObject&) { ++objectsBefore; });
    log::Capture log;
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(count(log, kNoItem1), 1);
    EXPECT_EQ(count(log, kNoItem2), 1);
    EXPECT_EQ(skins().size(), 1u) << "only the body";
    size_t objectsAfter = 0;
    engine.forEachObject([&](GameObject&) { ++objectsAfter; });
    EXPECT_EQ(objectsAfter, objectsBefore);
}

TEST_F(Dressing, GarmentsMoveUnderTheCharacterAndBendWithItsBonesByName) {
    GameObject* shirt = content::buildShirtTemplate(engine);
    dresser->addItem1 = shirt;
    dresser->addItem2 = content::buildTrousersTemplate(engine);
    log::Capture log;
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0); // the emptied copies are released at the end of a frame
    EXPECT_EQ(count(log, kNoItem1) + count(log, kNoItem2), 0);

    auto* worn = character.root->findChild("ShirtMesh");
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->parent(), character.root);
    EXPECT_EQ(engine.find("Shirt"), nullptr) << "what was left of the copy is gone";
    auto* piece = worn->getComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(piece->rootBone.get(), character.body->rootBone.get());
    // The shirt names only the bones it needs; each is the character's bone of that name.
    ASSERT_EQ(piece->bones.size(), piece->mesh->boneNames.size());
    for (size_t i = 0; i < piece->bones.size(); ++i) {
        ASSERT_TRUE(piece->bones[i]) << piece->mesh->boneNames[i];
        EXPECT_EQ(piece->bones[i].get(), character.body->findBone(piece->mesh->boneNames[i]));
    }
    EXPECT_EQ(skins().size(), 3u);

    // Bending the character's arm bends the sleeve with it: the shirt's box follows the arm.
    Transform* arm = character.body->findBone("LeftArm");
    Bounds before = piece->worldBounds();
    arm->setLocalEulerAngles({0, 0, -80}); // out to the side
    Bounds after = piece->worldBounds();
    EXPECT_GT(glm::length(after.size() - before.size()), 0.05f);
    // The template is untouched, ready for another character.
    EXPECT_TRUE(shirt->findChild("ShirtMesh")->getComponent<SkinnedMeshRenderer>()->bones.empty());
}

TEST_F(Dressing, AGarmentForABoneTheSkeletonLacksIsLeftOffWithItsLine) {
    dresser->addItem1 = content::buildTrousersTemplate(engine);
    dresser->addItem2 = content::buildTailedCoatTemplate(engine);
    log::Capture log;
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(count(log, kNoItem1), 0);
    EXPECT_EQ(count(log, kNoItem2), 1);
    EXPECT_TRUE(log.contains("has no bone 'Tail'"));
    EXPECT_NE(character.root->findChild("TrousersMesh"), nullptr) << "the other garment still goes on";
    EXPECT_EQ(character.root->findChild("TailedCoatMesh"), nullptr);
    EXPECT_EQ(engine.find("TailedCoat"), nullptr) << "nothing of the refused copy stays in the scene";
    EXPECT_EQ(skins().size(), 2u);
}

TEST(EnableMesh, SetsItsMeshsVisibilityWhenItStarts) {
    Engine engine;
    struct Case {
        bool meshStarts, enabled;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        GameObject* o = engine.createObject("Marker");
        auto* mesh = o->addComponent<MeshRenderer>();
        mesh->setEnabled(c.meshStarts);
        o->addComponent<game::EnableMesh>()->enabled = c.enabled;
        EXPECT_EQ(mesh->enabled(), c.meshStarts) << "not before it starts";
        engine.frame(1.0 / 60.0);
        EXPECT_EQ(mesh->enabled(), c.enabled);
    }
    // Without a mesh it does nothing.
    engine.createObject("Empty")->addComponent<game::EnableMesh>()->enabled = true;
    engine.frame(1.0 / 60.0);
}

} // namespace
