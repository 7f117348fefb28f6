// The loading scene's behaviour: the menu loads in the background and replaces it, the bar is on
// screen for at least the frames it is held and only ever fills, and a missing scene name stops
// nothing but the load.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/services/loading_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using game::LoadingScene;

namespace {

struct LoadingRun {
    explicit LoadingRun(std::string mainScene) {
        engine.registerScene("loading", [mainScene](Engine& e) {
            auto* loader = e.createObject("LoadingScene")->addComponent<LoadingScene>();
            loader->mainScene = mainScene;
            loader->progressBar = e.createObject("LoadingBar")->addComponent<Image>();
            loader->progressBar->fillAmount = 0.75f; // whatever the scene drew, the loader writes it
        });
        engine.registerScene("charSelect", [](Engine& e) { e.createObject("Menu"); });
        engine.loadScene("loading");
    }
    // The bar's fill after each frame while the loading scene is still there.
    std::vector<float> runUntilReplaced(int maxFrames) {
        std::vector<float> fills;
        for (int i = 0; i < maxFrames && engine.sceneName() == "loading"; ++i) {
            engine.frame(1.0 / 60.0);
            if (GameObject* bar = engine.find("LoadingBar"))
                fills.push_back(bar->getComponent<Image>()->fillAmount);
        }
        return fills;
    }
    Engine engine;
};

TEST(LoadingScene, HoldsTheBarAFewFramesThenTheMenuReplacesIt) {
    LoadingRun run("charSelect");
    const int held = run.engine.find("LoadingScene")->getComponent<LoadingScene>()->minimumFrames;
    const std::vector<float> fills = run.runUntilReplaced(600);
    EXPECT_EQ(run.engine.sceneName(), "charSelect");
    EXPECT_NE(run.engine.find("Menu"), nullptr);
    EXPECT_EQ(run.engine.find("LoadingBar"), nullptr);
    ASSERT_GE(int(fills.size()), held);
    EXPECT_LT(fills.front(), 0.5f);
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
}

TEST(LoadingScene, AnUnknownSceneLeavesTheLoadingScreenUp) {
    LoadingRun run("nowhere");
    log::Capture capture;
    run.runUntilReplaced(60);
    EXPECT_EQ(run.engine.sceneName(), "loading");
    EXPECT_TRUE(capture.contains("nowhere"));
}

} // namespace
