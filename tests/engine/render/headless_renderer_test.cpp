// The renderer of headless runs: game code asks it for icons exactly as it asks the GL renderer and
// gets sprites of the same names and sizes; there is no frame to photograph.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/screenshot.h"

#include "support/fresh_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

TEST(HeadlessRenderer, IconsAreNamedAfterTheModelAndSizedAsAskedWithinLimits) {
    Engine engine;
    engine.addService(std::make_unique<HeadlessRenderer>());
    // Looked up by the base class although it was added as a HeadlessRenderer, the way code that
    // doesn't know which renderer is running would ask.
    Renderer* renderer = engine.service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    GameObject* sceneModel = engine.createObject("Pistol");
    GameObject* templateModel = engine.createTemplateRoot("Bowler Hat");
    struct Case {
        GameObject* model;
        glm::ivec2 asked, expected;
    };
    // Each side is limited on its own, from 1 to kMaxIconSide, and the proportions are not kept:
    // 100000 x 64 loses width but stays 64 high. The lower limit also keeps the aspect from
    // dividing by zero.
    const Case cases[] = {
        {sceneModel, {128, 128}, {128, 128}},
        {templateModel, {160, 90}, {160, 90}},
        {sceneModel, {0, -5}, {1, 1}},
        {sceneModel, {100000, 64}, {Renderer::kMaxIconSide, 64}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Sprite> icon = renderer->renderIcon(*c.model, c.asked);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name, "icon:" + c.model->name());
        EXPECT_EQ(icon->pixelSize, c.expected) << c.asked.x << "x" << c.asked.y;
        EXPECT_FLOAT_EQ(icon->aspect(), float(c.expected.x) / float(c.expected.y));
    }
}

TEST(Screenshot, WithoutAWindowFailsWithAReasonAndWritesNothing) {
    const test_support::FreshFolder dir("rr-headless-shot");
    const std::string path = (dir / "shot.png").string();
    // Both ways of having no picture are tried: no renderer service at all, and a renderer that
    // draws nothing.
    for (bool withRenderer : {false, true}) {
        Engine engine;
        if (withRenderer) engine.addService(std::make_unique<HeadlessRenderer>());
        engine.frame(1.0 / 60.0);
        // The capture starts only after the setup and the frame, so the single line counted below
        // comes from saveScreenshot.
        log::Capture capture;
        EXPECT_FALSE(saveScreenshot(engine, path));
        EXPECT_FALSE(std::filesystem::exists(path));
        // Fatal on purpose, since the next check indexes the first line.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].find(path), std::string::npos) << capture.lines[0];
    }
}

} // namespace
