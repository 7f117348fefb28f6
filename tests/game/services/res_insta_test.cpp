// The on-demand loader: a copy of its template exists exactly while the placeholder is enabled, placed
// by the template's local pose, a fresh one each time; the template is released on disable; no template
// or no parent creates nothing; a scene load with the copy up tears down cleanly.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/services/res_insta.h"

#include <gtest/gtest.h>

using namespace engine;
using game::ResInsta;

namespace {

class OnDemand : public ::testing::Test {
protected:
    void SetUp() override {
        engine.resources().registerTemplate("Props/BigStatue", [](Engine& e) {
            GameObject* root = e.createTemplateRoot("BigStatue");
            root->transform().setLocalPosition({0, 2, 0});
            e.createObject("Pedestal", root);
            return root;
        });
        engine.registerScene("charSelect", [](Engine& e) {
            GameObject* folder = e.createObject("Props");
            folder->transform().setLocalPosition({5, 0, 0});
            GameObject* placeholder = e.createObject("BigStatue", folder);
            placeholder->addComponent<ResInsta>();
            e.createObject("Orphan")->addComponent<ResInsta>();
            e.createObject("Missing", folder)->addComponent<ResInsta>();
        });
        engine.registerScene("game", [](Engine& e) { e.createObject("Battle"); });
        engine.loadScene("charSelect");
        engine.frame(1.0 / 60.0);
    }
    ResInsta* loader(const char* path) { return engine.find(path, true)->getComponent<ResInsta>(); }

    Engine engine;
};

TEST_F(OnDemand, TheCopyLivesExactlyWhileThePlaceholderIsEnabled) {
    ResInsta* statue = loader("Props/BigStatue");
    Ref<GameObject> first = statue->asset();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &statue->gameObject());
    EXPECT_NEAR(first->transform().localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(first->transform().position().x, 5.0f, 1e-5f); // placed below, not kept at a world pose
    EXPECT_NE(engine.find("BigStatue/BigStatue/Pedestal"), nullptr);
    EXPECT_TRUE(engine.resources().isTemplateBuilt("Props/BigStatue"));

    statue->gameObject().setActive(false);
    EXPECT_FALSE(first); // gone at once, not at the end of the frame
    EXPECT_EQ(statue->asset(), nullptr);
    EXPECT_FALSE(engine.resources().isTemplateBuilt("Props/BigStatue"));
    engine.frame(1.0 / 60.0);

    statue->gameObject().setActive(true);
    Ref<GameObject> second = statue->asset();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first);
}

TEST_F(OnDemand, NoTemplateOrNoParentCreatesNothing) {
    EXPECT_EQ(loader("Orphan")->asset(), nullptr);
    EXPECT_EQ(loader("Props/Missing")->asset(), nullptr);
    EXPECT_EQ(engine.find("Props/Missing")->transform().childCount(), 0u);
}

TEST_F(OnDemand, ASceneLoadWithTheCopyUpTearsDownCleanly) {
    Ref<GameObject> copy = loader("Props/BigStatue")->asset();
    ASSERT_TRUE(copy);
    engine.loadScene("game");
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(copy);
    EXPECT_EQ(engine.find("Props", true), nullptr);
    EXPECT_FALSE(engine.resources().isTemplateBuilt("Props/BigStatue"));
}

} // namespace
