// Draws a small lit range in a real window (under Xvfb: Mesa's software renderer), writes it to a
// PNG, reads the PNG back with libpng and checks what a player would see: a picture that is not
// blank, the Russian label in its colour where the label is, and the lit box in the middle.
#include "app/game_services.h"
#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"
#include "engine/platform/sdl/desktop_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/primitives.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "support/picture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <set>

namespace {

using namespace engine;

const glm::vec4 kTextColor{0.08f, 0.22f, 0.85f, 1.0f};
const glm::vec4 kBoxColor{0.85f, 0.33f, 0.18f, 1.0f};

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

    // The same button, locked: drawn in its disabled tint.
    RectTransform* lockedRect = uiObject(engine, "btnLocked", canvasObject, {1, 1}, {-24, -104}, {220, 64});
    auto* lockedFace = lockedRect->gameObject().addComponent<Image>();
    lockedFace->color = face->color;
    lockedFace->cornerRadius = 14;
    lockedRect->gameObject().addComponent<Button>()->interactable = false;

    // A volume slider at 70 %: track, fill up to the handle, round handle.
    RectTransform* sliderRect = uiObject(engine, "MusicSlider", canvasObject, {0, 1}, {24, -40}, {400, 24});
    auto* track = uiObject(engine, "Background", &sliderRect->gameObject(), {0, 0}, {0, 0}, {0, 0});
    track->stretchToParent();
    auto* trackImage = track->gameObject().addComponent<Image>();
    trackImage->color = {0.2f, 0.2f, 0.22f, 1};
    trackImage->cornerRadius = 12;
    auto* fill = uiObject(engine, "Fill", &sliderRect->gameObject(), {0, 0}, {0, 0}, {0, 0});
    fill->stretchToParent();
    auto* fillImage = fill->gameObject().addComponent<Image>();
    fillImage->color = {0.2f, 0.75f, 0.95f, 1};
    fillImage->cornerRadius = 12;
    auto* handle = uiObject(engine, "Handle", &sliderRect->gameObject(), {0, 0.5f}, {0, 0}, {36, 36});
    auto* handleImage = handle->gameObject().addComponent<Image>();
    handleImage->color = {1, 1, 1, 1};
    handleImage->cornerRadius = 18;
    auto* slider = sliderRect->gameObject().addComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->setValue(0.7f);
}

class DebugOverlay final : public Component {
    ENGINE_COMPONENT(DebugOverlay)
public:
    void onGUI() override { gui::button(engine(), {1040, 20, 220, 56}, "Отладка"); }
};

int countNear(const Picture& pic, glm::ivec3 colour, int tolerance, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, pic.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, pic.width); ++x)
            if (glm::all(glm::lessThanEqual(glm::abs(pic.at(x, y) - colour), glm::ivec3(tolerance)))) ++n;
    return n;
}

class RenderSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform.open({.title = "render smoke test"})) {
            if (std::getenv("RR_SMOKE_REQUIRE_DISPLAY")) FAIL() << "no window: " << platform.error();
            GTEST_SKIP() << "no display: " << platform.error();
        }
        app::addRenderer(engine, &platform);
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
    ASSERT_TRUE(saveScreenshot(engine, path));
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
    // The locked one is dimmed and half see-through: clearly not the same face.
    glm::ivec3 locked = pic.at(1280 - 24 - 20, 720 - 104 - 10);
    EXPECT_LT(locked.r, face.r - 25) << locked.r << "," << locked.g << "," << locked.b;

    // The slider: fill before the handle, handle at 70 %, bare track after it.
    int trackY = 720 - 40 - 12;
    auto near = [](glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(8)));
    };
    EXPECT_TRUE(near(pic.at(24 + 120, trackY), {51, 191, 242})) << "fill";
    EXPECT_TRUE(near(pic.at(24 + 280, trackY), {255, 255, 255})) << "handle";
    EXPECT_TRUE(near(pic.at(24 + 370, trackY), {51, 51, 56})) << "track";
}

TEST_F(RenderSmoke, WorldTextParticlesImmediateButtonsAndIcons) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->backgroundColor = {0.2f, 0.22f, 0.25f, 1};
    cam->transform().setLocalPosition({0, 1, -6});
    cam->transform().lookAt({0, 1, 0});
    primitive(engine, "Floor", PrimitiveShape::Plane, {0, 0, 0}, {20, 1, 20}, {0.5f, 0.45f, 0.4f, 1});

    // A label floating over the range, facing the camera as the game turns its damage numbers.
    GameObject* label = engine.createObject("Damage");
    label->transform().setLocalPosition({-1.5f, 2.0f, 0});
    label->transform().setRotation(cam->transform().rotation());
    auto* tm = label->addComponent<TextMesh>();
    tm->text = "+25";
    tm->color = {1.0f, 0.9f, 0.0f, 1};
    tm->characterSize = 0.8f;
    tm->fontSize = 48;

    // A puff of unlit magenta particles that hang in the air.
    GameObject* puff = engine.createObject("Puff");
    puff->transform().setLocalPosition({1.6f, 1.2f, 0});
    auto* ps = puff->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->startSpeed = 0.0f;
    ps->startSize = 0.7f;
    ps->startLifetime = 100.0f;
    ps->startColor = {1.0f, 0.0f, 1.0f, 1};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.25f;
    ps->emit(40);

    engine.createObject("Overlay")->addComponent<DebugOverlay>();

    // An icon of a small model (a blue box on a yellow stick), drawn once into a sprite.
    GameObject* model = engine.createObject("Hammer");
    primitive(engine, "Head", PrimitiveShape::Box, {0, 0.4f, 0}, {0.6f, 0.3f, 0.3f}, {0.2f, 0.35f, 0.9f, 1})
        ->setParent(model, false);
    primitive(engine, "Grip", PrimitiveShape::Cylinder, {0, 0, 0}, {0.12f, 0.8f, 0.12f},
              {0.95f, 0.8f, 0.2f, 1})
        ->setParent(model, false);
    model->transform().setLocalPosition({100, 0, 0}); // out of the camera's view
    // Game code asks through the renderer's interface, never the GL renderer itself.
    Renderer& icons = *engine.service<Renderer>();
    std::shared_ptr<Sprite> icon = icons.renderIcon(*model, {128, 128});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, "icon:Hammer");
    ASSERT_EQ(icon->pixelSize, glm::ivec2(128));
    ASSERT_EQ(icon->pixels.size(), size_t(128 * 128 * 4));
    writePng(std::string(RR_SMOKE_OUTPUT) + "/icon.png", icon->pixels.data(), 128, 128);
    auto alphaAt = [&](int x, int y) { return icon->pixels[(size_t(y) * 128 + size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alphaAt(0, 0), 0);
    EXPECT_EQ(alphaAt(127, 127), 0);
    int opaque = 0;
    for (size_t i = 3; i < icon->pixels.size(); i += 4)
        opaque += icon->pixels[i] == 255;
    EXPECT_GT(opaque, 128 * 128 / 10) << "the icon shows too little of the model";
    EXPECT_LT(opaque, 128 * 128 * 9 / 10);

    GameObject* canvasObject = engine.createObject("Canvas");
    canvasObject->addComponent<Canvas>();
    RectTransform* iconRect = uiObject(engine, "Icon", canvasObject, {0, 1}, {24, -24}, {192, 192});
    iconRect->gameObject().addComponent<Image>()->sprite = icon;
    RectTransform* ringRect = uiObject(engine, "Cooldown", canvasObject, {1, 1}, {-24, -24}, {160, 160});
    auto* ring = ringRect->gameObject().addComponent<Image>();
    ring->color = {0.1f, 0.9f, 0.3f, 1};
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0.25f; // the top right quarter only

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform.pumpEvents(engine));
        engine.frame(1.0 / 60.0);
        if (i < 2) platform.present();
    }
    std::string path = std::string(RR_SMOKE_OUTPUT) + "/effects.png";
    ASSERT_TRUE(saveScreenshot(engine, path));
    platform.present();
    // Nothing changed since the first frame: every text comes from its cached texture.
    EXPECT_EQ(renderer->stats().textRasterized, 0);
    Picture pic = readPng(path);
    ASSERT_EQ(pic.width, 1280);

    glm::vec3 labelScreen = cam->getComponent<Camera>()->worldToScreenPoint(label->transform().position());
    int lx = int(labelScreen.x), ly = int(labelScreen.y);
    EXPECT_GT(countNear(pic, {255, 230, 0}, 30, lx - 120, ly - 80, lx + 120, ly + 80), 300) << "world text";
    glm::vec3 puffScreen = cam->getComponent<Camera>()->worldToScreenPoint(puff->transform().position());
    int px = int(puffScreen.x), py = int(puffScreen.y);
    EXPECT_GT(countNear(pic, {255, 0, 255}, 70, px - 60, py - 60, px + 60, py + 60), 400) << "particles";
    // The immediate-mode button: its face and its light label.
    EXPECT_GT(countNear(pic, {66, 61, 56}, 12, 1040, 20, 1260, 76), 3000) << "gui button face";
    EXPECT_GT(countNear(pic, {247, 242, 230}, 30, 1040, 20, 1260, 76), 60) << "gui button label";
    // The icon on the canvas: the hammer's blue head and yellow grip over the background.
    EXPECT_GT(countNear(pic, {60, 110, 240}, 70, 24, 720 - 216, 216, 696), 500) << "icon head";
    // The radial fill shows its top-right quarter and hides the rest.
    int cx = 1280 - 24 - 80, cy = 720 - 24 - 80;
    glm::ivec3 green(26, 230, 77);
    EXPECT_GT(countNear(pic, green, 10, cx + 10, cy - 70, cx + 70, cy - 10), 3000);
    EXPECT_EQ(countNear(pic, green, 10, cx - 70, cy - 70, cx - 10, cy - 10), 0);
    EXPECT_EQ(countNear(pic, green, 10, cx + 10, cy + 10, cx + 70, cy + 70), 0);

    // A changed label is drawn into a new texture once, then cached again.
    tm->text = "+26";
    platform.pumpEvents(engine);
    engine.frame(1.0 / 60.0);
    platform.present();
    EXPECT_EQ(renderer->stats().textRasterized, 1);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().textRasterized, 0);
}

// Where the opaque pixels of an icon lie, and how many there are.
struct IconCoverage {
    int opaque = 0;
    glm::ivec2 lo{1 << 30}, hi{-1};
};

IconCoverage coverageOf(const Sprite& icon) {
    IconCoverage c;
    for (int y = 0; y < icon.pixelSize.y; ++y)
        for (int x = 0; x < icon.pixelSize.x; ++x)
            if (icon.pixels[(size_t(y) * size_t(icon.pixelSize.x) + size_t(x)) * 4 + 3] > 127) {
                ++c.opaque;
                c.lo = glm::min(c.lo, glm::ivec2(x, y));
                c.hi = glm::max(c.hi, glm::ivec2(x, y));
            }
    return c;
}

TEST_F(RenderSmoke, IconsOfAnySizeFrameTheModelWithoutStretchingIt) {
    // The model alone in a scene without a camera: only the icon pass draws it.
    GameObject* model = engine.createObject("Post");
    primitive(engine, "Body", PrimitiveShape::Box, {0, 0, 0}, {0.4f, 1.2f, 0.4f}, {0.8f, 0.3f, 0.2f, 1})
        ->setParent(model, false);
    Renderer& icons = *engine.service<Renderer>();
    std::shared_ptr<Sprite> square = icons.renderIcon(*model, {96, 96});
    std::shared_ptr<Sprite> wide = icons.renderIcon(*model, {192, 96});
    std::shared_ptr<Sprite> tall = icons.renderIcon(*model, {48, 160});
    for (const auto& icon : {square, wide, tall}) {
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name, "icon:Post");
        ASSERT_EQ(icon->pixels.size(), size_t(icon->pixelSize.x) * size_t(icon->pixelSize.y) * 4);
    }
    EXPECT_EQ(wide->pixelSize, glm::ivec2(192, 96));
    EXPECT_EQ(tall->pixelSize, glm::ivec2(48, 160));
    writePng(std::string(RR_SMOKE_OUTPUT) + "/icon_wide.png", wide->pixels.data(), 192, 96);

    // The post is tall, so its height sets the framing of the square and the wide icon alike: the
    // wide one shows it at the same size in the middle, with room left and right, not stretched.
    const IconCoverage s = coverageOf(*square), w = coverageOf(*wide), t = coverageOf(*tall);
    ASSERT_GT(s.opaque, 96 * 96 / 20);
    EXPECT_NEAR(double(w.opaque) / s.opaque, 1.0, 0.1);
    EXPECT_NEAR(w.hi.y - w.lo.y, s.hi.y - s.lo.y, 3);
    EXPECT_NEAR(w.hi.x - w.lo.x, s.hi.x - s.lo.x, 3);
    EXPECT_NEAR(0.5 * (w.lo.x + w.hi.x), 96.0, 4.0) << "centred across";
    EXPECT_GT(s.hi.y - s.lo.y, 96 * 7 / 10) << "the height fills the picture, less the margin";
    // In a narrow picture the width limits instead: the post spans it and keeps clear of its ends.
    EXPECT_GT(t.hi.x - t.lo.x, 48 * 7 / 10);
    EXPECT_GT(t.lo.y, 4);
    EXPECT_LT(t.hi.y, 160 - 5);
}

TEST(DesktopPlatformClosed, ReportsInsteadOfCrashing) {
    DesktopPlatform platform; // never opened
    Engine engine;
    EXPECT_FALSE(platform.isOpen());
    EXPECT_FALSE(platform.pumpEvents(engine));
    app::addRenderer(engine, &platform); // a closed window gets the renderer that draws nothing
    EXPECT_EQ(engine.service<GlRenderer>(), nullptr);
    EXPECT_NE(engine.service<Renderer>(), nullptr);
    EXPECT_FALSE(saveScreenshot(engine, std::string(RR_SMOKE_OUTPUT) + "/never.png"));
    EXPECT_FALSE(std::filesystem::exists(std::string(RR_SMOKE_OUTPUT) + "/never.png"));
    platform.present();
}

} // namespace
