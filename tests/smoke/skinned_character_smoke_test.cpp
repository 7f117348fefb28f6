// Skinned meshes in a real window (Mesa's software renderer under Xvfb): a one-bone box drawn where
// its bone has moved, not where its vertices were built, which only the GPU skinning can do; and the
// showcase's dressed character walking in a small lit scene, whose frames differ as it walks, with a
// cap switcher steering the camera to its second target. The PNGs stay in the build folder to look at.
#include "app/game_services.h"
#include "content/models/character_model.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/screenshot.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/showcase/change_cap.h"
#include "game/showcase/fgc_add_item.h"
#include "support/picture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace engine;

class SkinnedSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform.open({.title = "skinned smoke test"})) {
            if (std::getenv("RR_SMOKE_REQUIRE_DISPLAY")) FAIL() << "no window: " << platform.error();
            GTEST_SKIP() << "no display: " << platform.error();
        }
        app::addRenderer(engine, &platform);
        ASSERT_NE(engine.service<GlRenderer>(), nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(platform.pumpEvents(engine));
            engine.frame(1.0 / 60.0);
            platform.present();
        }
    }
    Picture shoot(const std::string& name) {
        if (!platform.pumpEvents(engine)) return {};
        engine.frame(1.0 / 60.0);
        std::string path = std::string(RR_SMOKE_OUTPUT) + "/" + name;
        std::filesystem::remove(path);
        EXPECT_TRUE(saveScreenshot(engine, path));
        platform.present();
        return readPng(path);
    }
    Camera* camera(glm::vec3 at, glm::vec3 lookAt, glm::vec4 background) {
        GameObject* cam = engine.createObject("Main Camera");
        cam->setTag("MainCamera");
        auto* c = cam->addComponent<Camera>();
        c->backgroundColor = background;
        c->fieldOfView = 40.0f;
        cam->transform().setPosition(at);
        cam->transform().lookAt(lookAt);
        return c;
    }
    Engine engine;
    DesktopPlatform platform;
};

bool isRed(glm::ivec3 c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

TEST_F(SkinnedSmoke, ABoxIsDrawnWhereItsBoneHasMovedIt) {
    Camera* cam = camera({0, 0, -6}, {0, 0, 0}, {0.3f, 0.3f, 0.3f, 1});
    auto mesh = std::make_shared<SkinnedMesh>("skinned box");
    const Mesh& box = *primitiveMesh(PrimitiveShape::Box);
    mesh->positions = box.positions;
    mesh->normals = box.normals;
    mesh->indices = box.indices;
    mesh->boneIndices.assign(box.positions.size(), glm::u8vec4(0));
    mesh->boneWeights.assign(box.positions.size(), glm::vec4(1, 0, 0, 0));
    mesh->bindPoses = {glm::mat4(1.0f)};
    mesh->finishSkin();
    GameObject* bone = engine.createObject("Bone");
    GameObject* skinObject = engine.createObject("Skin");
    auto* skin = skinObject->addComponent<SkinnedMeshRenderer>();
    skin->mesh = mesh;
    skin->rootBone = &bone->transform();
    skin->bones = {&bone->transform()};
    skin->material.baseColor = {1, 0, 0, 1};
    skin->material.unlit = true;

    const glm::vec3 moved{1.8f, 0.6f, 0};
    bone->transform().setPosition(moved);
    bone->transform().setEulerAngles({0, 0, 45});
    frames(2);
    Picture pic = shoot("skinned_box.png");
    ASSERT_GT(pic.width, 0);
    glm::vec3 there = cam->worldToScreenPoint(moved), rest = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(isRed(pic.at(int(there.x), int(there.y)))) << "the box follows its bone";
    EXPECT_FALSE(isRed(pic.at(int(rest.x), int(rest.y)))) << "nothing is left where it was built";
    // Turned 45 degrees: red on the diagonal past the unturned box's half width, along the axis.
    glm::vec3 corner = cam->worldToScreenPoint(moved + glm::vec3(0, 0.62f, 0));
    EXPECT_TRUE(isRed(pic.at(int(corner.x), int(corner.y)))) << "the corner of the turned box";
}

TEST_F(SkinnedSmoke, TheDressedCharacterWalksAndTheCapSwitcherSteersTheCamera) {
    Camera* cam = camera({0, 1.3f, 3.2f}, {0, 0.95f, 0}, {0.62f, 0.70f, 0.78f, 1});
    GameObject* floor = engine.createObject("Floor");
    auto* fr = floor->addComponent<MeshRenderer>();
    fr->mesh = primitiveMesh(PrimitiveShape::Plane);
    fr->material.baseColor = {0.6f, 0.5f, 0.4f, 1};
    floor->transform().setLocalScale({10, 1, 10});
    GameObject* sun = engine.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>()->shadows = true;

    content::CharacterParts c = content::buildCharacter(engine, "Character", {0, 0, 0}, 35.0f);
    auto* dresser = c.root->addComponent<game::FGC_addItem>();
    dresser->addItem1 = content::buildShirtTemplate(engine);
    dresser->addItem2 = content::buildTrousersTemplate(engine);
    auto* switcher = c.capPoint->addComponent<game::ChangeCap>();
    for (GameObject* cap : content::buildCapTemplates(engine))
        switcher->caps.push_back(cap);
    switcher->followCamera = cam;
    for (glm::vec3 p : {glm::vec3(0, 1.3f, 3.2f), glm::vec3(-1.4f, 1.9f, 1.6f)}) {
        GameObject* t = engine.createObject("CameraTarget");
        t->transform().setPosition(p);
        switcher->cameraTargets.push_back(&t->transform());
    }

    frames(20);
    Picture a = shoot("character_walk_1.png");
    frames(14);
    Picture b = shoot("character_walk_2.png");
    frames(14);
    shoot("character_walk_3.png"); // to look at
    ASSERT_GT(a.width, 0);
    // The character stands in the middle: skin, shirt and trousers in their colours there.
    auto count = [](const Picture& p, auto pred) {
        int n = 0;
        for (int y = 100; y < 700; y += 2)
            for (int x = 440; x < 840; x += 2)
                if (pred(p.at(x, y))) ++n;
        return n;
    };
    auto blue = [](glm::ivec3 px) { return px.b > px.r + 50 && px.b > px.g + 20; };
    auto skinTone = [](glm::ivec3 px) { return px.r > 150 && px.r > px.g + 25 && px.g > px.b + 10; };
    EXPECT_GT(count(a, blue), 800) << "the shirt";
    EXPECT_GT(count(a, skinTone), 150) << "arms, hands, head and feet";
    // It walks: the legs and arms are elsewhere a quarter of a stride later.
    int changed = 0;
    for (int y = 100; y < 700; y += 2)
        for (int x = 440; x < 840; x += 2)
            if (glm::any(glm::greaterThan(glm::abs(a.at(x, y) - b.at(x, y)), glm::ivec3(40)))) ++changed;
    EXPECT_GT(changed, 300);

    // It casts a shadow (its coarse cut, into the shadow map): the same still pose with shadows off
    // differs on the floor beside it.
    c.root->getComponent<SkeletonAnimation>()->setEnabled(false);
    sun->transform().lookAt(sun->transform().position() + glm::vec3(0.6f, -1.0f, -0.5f));
    engine.service<GlRenderer>()->setShadowsEnabled(true);
    frames(2);
    Picture lit = shoot("character_shadow.png");
    engine.service<GlRenderer>()->setShadowsEnabled(false);
    frames(2);
    Picture unlit = shoot("character_no_shadow.png");
    engine.service<GlRenderer>()->setShadowsEnabled(true);
    c.root->getComponent<SkeletonAnimation>()->setEnabled(true);
    int darker = 0;
    for (int y = 420; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2)
            if (lit.at(x, y).r + 30 < unlit.at(x, y).r) ++darker;
    EXPECT_GT(darker, 1000) << "the character's shadow on the floor";

    switcher->ChangeCurrentCap();
    switcher->ChangeCameraTarget(); // target 0: the camera stays
    switcher->ChangeCameraTarget(); // target 1: it glides there, looking at the cap
    frames(150);
    EXPECT_LT(glm::distance(cam->transform().position(), glm::vec3(-1.4f, 1.9f, 1.6f)), 0.05f);
    Picture e = shoot("cap_switcher.png");
    ASSERT_GT(e.width, 0);
    // Both buttons, light labels on dark faces, top left.
    EXPECT_LT(e.at(150, 32).r, 110);
    EXPECT_LT(e.at(150, 62).r, 110);
}

} // namespace
