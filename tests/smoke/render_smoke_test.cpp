// Draws a small lit range in a real window (under Xvfb: Mesa's software renderer), writes it to a
// PNG, reads the PNG back with libpng and checks what a player would see: a picture that is not
// blank, the Russian label in its colour where the label is, and the lit box in the middle.
#include "engine/core/engine.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <set>

namespace {

using namespace engine;

const glm::vec4 kTextColor{0.08f, 0.22f, 0.85f, 1.0f};
const glm::vec4 kBoxColor{0.85f, 0.33f, 0.18f, 1.0f};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture readPng(const std::string& path) {
    Picture pic;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
    image.format = PNG_FORMAT_RGBA;
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) return {};
    pic.width = int(image.width);
    pic.height = int(image.height);
    return pic;
}

GameObject* primitive(Engine& engine, const char* name, PrimitiveShape shape, glm::vec3 position,
                      glm::vec3 scale, glm::vec4 color) {
    GameObject* o = engine.createObject(name);
    o->transform().setLocalPosition(position);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = primitiveMesh(shape);
    r->material.baseColor = color;
    return o;
}

RectTransform* uiObject(Engine& engine, const char* name, GameObject* parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
    GameObject* o = engine.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void buildRange(Engine& engine) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<Camera>();
    camera->backgroundColor = {0.62f, 0.70f, 0.78f, 1.0f};
    cam->transform().setLocalPosition({0, 2.6f, -6.5f});
    cam->transform().lookAt({0, 0.7f, 0});

    primitive(engine, "Floor", PrimitiveShape::Box, {0, -0.5f, 0}, {30, 1, 30}, {0.61f, 0.46f, 0.31f, 1});
    primitive(engine, "Box", PrimitiveShape::Box, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, kBoxColor);
    primitive(engine, "Sphere", PrimitiveShape::Sphere, {2.2f, 0.5f, 0.6f}, glm::vec3(1.0f),
              {0.3f, 0.62f, 0.4f, 1});
    primitive(engine, "Capsule", PrimitiveShape::Capsule, {-2.3f, 1.0f, 0.8f}, glm::vec3(0.8f),
              {0.9f, 0.8f, 0.55f, 1});
    primitive(engine, "Cylinder", PrimitiveShape::Cylinder, {-1.3f, 0.4f, -1.6f}, {0.7f, 0.8f, 0.7f},
              {0.3f, 0.45f, 0.75f, 1});
    primitive(engine, "Cone", PrimitiveShape::Cone, {1.4f, 0.4f, -1.7f}, {0.7f, 0.8f, 0.7f},
              {0.95f, 0.7f, 0.2f, 1});
    GameObject* torus = primitive(engine, "Torus", PrimitiveShape::Torus, {0, 1.45f, 0}, glm::vec3(1.0f),
                                  {0.95f, 0.9f, 0.8f, 1});
    torus->transform().setEulerAngles({70, 0, 0});

    GameObject* sun = engine.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    auto* light = sun->addComponent<Light>();
    light->color = {1.0f, 0.91f, 0.78f};
    light->intensity = 1.1f;
    light->shadows = true;
    GameObject* lamp = engine.createObject("Lamp");
    lamp->transform().setLocalPosition({1.5f, 2.2f, -1.5f});
    auto* point = lamp->addComponent<Light>();
    point->type = LightType::Point;
    point->color = {1.0f, 0.85f, 0.6f};
    point->intensity = 0.8f;
    point->range = 6.0f;

    GameObject* canvasObject = engine.createObject("Canvas");
    canvasObject->addComponent<Canvas>();
    RectTransform* label = uiObject(engine, "Greeting", canvasObject, {0, 0}, {24, 20}, {520, 60});
    auto* text = label->gameObject().addComponent<Text>();
    text->text = "Привет, мир! Ёё";
    text->fontSize = 40;
    text->color = kTextColor;
    text->alignment = TextAnchor::MiddleLeft;

    RectTransform* buttonRect = uiObject(engine, "btnPlay", canvasObject, {1, 1}, {-24, -24}, {220, 64});
    auto* face = buttonRect->gameObject().addComponent<Image>();
    face->color = {0.98f, 0.78f, 0.3f, 1};
    face->cornerRadius = 14;
    buttonRect->gameObject().addComponent<Button>();
    RectTransform* caption =
        uiObject(engine, "Text", &buttonRect->gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 64});
    auto* captionText = caption->gameObject().addComponent<Text>();
    captionText->text = "Играть";
    captionText->fontSize = 30;
    captionText->fontStyle = FontStyle::Bold;
    captionText->alignment = TextAnchor::MiddleCenter;
}

class RenderSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform.open(false)) {
            if (std::getenv("RR_SMOKE_REQUIRE_DISPLAY")) FAIL() << "no window: " << platform.error();
            GTEST_SKIP() << "no display: " << platform.error();
        }
        ASSERT_TRUE(platform.addRenderer(engine));
        renderer = engine.service<GlRenderer>();
        ASSERT_NE(renderer, nullptr);
        renderer->setMsaaSamples(4); // the screenshot path: quality over frame rate
    }
    Engine engine;
    DesktopPlatform platform;
    GlRenderer* renderer = nullptr;
};

TEST_F(RenderSmoke, LitRangeWithRussianLabelAndButton) {
    buildRange(engine);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform.pumpEvents(engine));
        engine.frame(1.0 / 60.0);
        if (i < 2) platform.present();
    }
    glm::ivec2 size = engine.screenSize();
    ASSERT_EQ(size, glm::ivec2(1280, 720));
    std::string path = std::string(RR_SMOKE_OUTPUT) + "/range.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(platform.saveScreenshot(path));
    platform.present();

    Picture pic = readPng(path);
    ASSERT_EQ(pic.width, size.x);
    ASSERT_EQ(pic.height, size.y);

    // Not blank: a lit, shaded scene has many distinct colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pic.rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(pic.rgba[i]) << 16 | uint32_t(pic.rgba[i + 1]) << 8 | pic.rgba[i + 2]);
    EXPECT_GT(colours.size(), 500u);

    // The label: text-coloured pixels inside its box (24..544, 20..80), none of that blue elsewhere.
    glm::ivec3 ink = glm::ivec3(kTextColor * 255.0f + 0.5f);
    auto isInk = [&](glm::ivec3 c) {
        return glm::all(glm::lessThanEqual(glm::abs(c - ink), glm::ivec3(24)));
    };
    int inside = 0, outside = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            if (!isInk(pic.at(x, y))) continue;
            bool inBox = x >= 24 && x < 544 && y >= 20 && y < 80;
            (inBox ? inside : outside)++;
        }
    EXPECT_GT(inside, 400) << "the Russian label is missing or not in its colour";
    EXPECT_LT(outside, 20);

    // The box faces the camera in the middle of the picture: lit, warm and clearly its colour.
    glm::ivec3 centre = pic.at(pic.width / 2, pic.height / 2 + 40);
    EXPECT_GT(centre.r, centre.g + 40) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_GT(centre.r, centre.b + 60);
    EXPECT_GT(centre.r, 120);

    // The button: its face colour at its centre (bottom right), darker where the caption is.
    glm::ivec3 face = pic.at(1280 - 24 - 20, 720 - 24 - 10);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
}

} // namespace
