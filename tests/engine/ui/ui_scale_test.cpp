// The UI scale: a change resizes every canvas at once (layout, pixels, hit tests), a canvas grows no
// smaller than its minimum size for it, the value a setting can ask for is kept in range, and FitInCanvas
// shrinks a window about its pivot to keep it on its canvas, never growing it.
#include "support/ui_scene.h"

#include "engine/ui/fit_in_canvas.h"
#include "engine/ui/ui_scale.h"

#include <cmath>
#include <limits>

using namespace uitest;

namespace {

void expectRect(const Rect& r, Rect e, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, e.x, tol);
    EXPECT_NEAR(r.y, e.y, tol);
    EXPECT_NEAR(r.width, e.width, tol);
    EXPECT_NEAR(r.height, e.height, tol);
}

struct UiScaleTest : UiScene {
    UiScale* scale = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        auto s = std::make_unique<UiScale>();
        scale = s.get();
        engine.addService(std::move(s));
    }
    RectTransform* bottomRight(GameObject* parent, glm::vec2 size) {
        GameObject* o = engine.createObject("BottomRight", parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        rt->anchoredPosition = {-10, -10};
        rt->sizeDelta = size;
        return rt;
    }
};

TEST_F(UiScaleTest, AChangeResizesTheCanvasAndItsChildrenAtOnce) {
    engine.setScreenSize({1920, 1080});
    auto* canvas = canvasObject->getComponent<Canvas>();
    RectTransform* corner = bottomRight(canvasObject, {100, 50});
    Button* b = button("B", canvasObject, {0, 0}, {100, 100});
    auto* receiver = b->gameObject().addComponent<Receiver>();
    b->onClick.add(*receiver, "hit");
    expectRect(corner->screenRect(), {1755, 990, 150, 75});

    scale->setValue(1.25f); // no frame in between
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f * 1.25f, 1e-5f);
    expectRect(canvas->rect(), {0, 0, 1024, 576});
    expectRect(canvas->screenRect(), {0, 0, 1920, 1080}); // it still covers the screen
    // Anchored to the corner it stays there, a quarter larger.
    expectRect(corner->screenRect(), {1920 - 18.75f - 187.5f, 1080 - 18.75f - 93.75f, 187.5f, 93.75f});
    expectRect(b->getComponent<RectTransform>()->screenRect(), {0, 0, 187.5f, 187.5f});
    // The pointer finds the control where it is drawn now: beyond its old 150 pixels.
    tap({170, 170});
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"hit"});

    scale->setValue(0.8f);
    expectRect(canvas->rect(), {0, 0, 1600, 900});
    expectRect(corner->screenRect(), {1920 - 12 - 120, 1080 - 12 - 60, 120, 60});
    tap({170, 170});
    EXPECT_EQ(receiver->calls.size(), 1u) << "120 pixels wide now: a press at 170 misses it";
}

TEST_F(UiScaleTest, ObjectsUnderNoCanvasFollowTheScaleToo) {
    GameObject* loose = engine.createObject("Loose");
    RectTransform* rt = bottomRight(loose, {100, 50});
    scale->setValue(2.0f);
    EXPECT_NEAR(rt->scaleFactor(), 2.0f, 1e-5f);
    expectRect(rt->screenRect(), {1280 - 20 - 200, 720 - 20 - 100, 200, 100});
}

TEST_F(UiScaleTest, ACanvasEnlargesOnlyAsFarAsItKeepsItsMinimumSize) {
    auto* canvas = canvasObject->getComponent<Canvas>();
    canvas->minimumSize = {0, 576};
    struct Case {
        glm::ivec2 screen;
        float uiScale;
        float canvasHeight; // reference units
    } cases[] = {
        {{1280, 720}, 1.25f, 576}, // 16:9 at large: exactly the minimum
        {{1920, 1080}, 1.25f, 576},
        {{1280, 720}, 1.5f, 576},            // stopped at the minimum
        {{2560, 1080}, 1.25f, 576},          // 21:9: fitted to 1080 / 1.732 = 623.5 units, large would be 499
        {{2560, 1080}, 1.0f, 623.54f},       // not enlarged: left alone
        {{1280, 720}, 0.8f, 900},            // smaller always goes through
        {{2560, 400}, 1.25f, 400 / 1.0541f}, // already below the minimum at 1: it does not shrink for it
    };
    for (const Case& c : cases) {
        engine.setScreenSize(c.screen);
        scale->setValue(c.uiScale);
        EXPECT_NEAR(canvas->rect().height, c.canvasHeight, 0.05f)
            << c.screen.x << "x" << c.screen.y << " at " << c.uiScale;
    }
}

TEST(UiScaleValue, IsKeptInRangeAndANonNumberLeavesItAtOne) {
    struct Case {
        float asked, kept;
    } cases[] = {
        {1.25f, 1.25f},
        {0.8f, 0.8f},
        {0.1f, UiScale::kSmallest},
        {-3.0f, UiScale::kSmallest},
        {9.0f, UiScale::kLargest},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const Case& c : cases) {
        UiScale s;
        s.setValue(1.5f);
        s.setValue(c.asked);
        EXPECT_EQ(s.value(), c.kept) << c.asked;
    }
    Engine bare;
    EXPECT_EQ(UiScale::of(bare), 1.0f) << "an engine without one draws its canvases at 1";
}

TEST_F(UiScaleTest, FitInCanvasShrinksAWindowAboutItsPivotToKeepItOnTheCanvas) {
    struct Case {
        const char* what;
        float uiScale;
        glm::vec2 anchor; // also the pivot
        glm::vec2 size;
        glm::vec4 margin;
        float fitted; // the window's own scale afterwards
    } cases[] = {
        {"fits: left alone", 1.0f, {0.5f, 0.5f}, {800, 600}, glm::vec4(8), 1.0f},
        // 576 units of height less 2 × 8: 560 of the 600 it needs.
        {"centred, too tall", 1.25f, {0.5f, 0.5f}, {800, 600}, glm::vec4(8), 560.0f / 600.0f},
        // From the top corner down to 160 above the bottom: 416 of 456.
        {"top right, kept off a bottom strip", 1.25f, {1, 0}, {560, 456}, {8, 0, 0, 160}, 416.0f / 456.0f},
        // Small canvases are roomier: it never grows.
        {"never grows", 0.8f, {0.5f, 0.5f}, {800, 600}, glm::vec4(8), 1.0f},
        // A pivot with no room left on one side cannot be helped; it keeps a readable size.
        {"pivot outside the room", 1.0f, {0.5f, 0.5f}, {200, 200}, {700, 0, 0, 0}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scale->setValue(c.uiScale);
        GameObject* w = engine.createObject("Window", canvasObject);
        auto* rt = w->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = c.anchor;
        rt->sizeDelta = c.size;
        auto* fit = w->addComponent<FitInCanvas>();
        fit->margin = c.margin;
        frames();
        EXPECT_NEAR(w->transform().localScale().x, c.fitted, 1e-4f);
        EXPECT_NEAR(w->transform().localScale().y, c.fitted, 1e-4f);
        const Rect canvas = canvasObject->getComponent<Canvas>()->rect();
        const Rect r = rt->rect();
        if (c.fitted > 0.25f) {
            EXPECT_GE(r.x, canvas.x + c.margin.x - 1e-3f);
            EXPECT_GE(r.y, canvas.y + c.margin.y - 1e-3f);
            EXPECT_LE(r.x + r.width, canvas.width - c.margin.z + 1e-3f);
            EXPECT_LE(r.y + r.height, canvas.height - c.margin.w + 1e-3f);
        }
        // The pivot stays where the layout put it.
        const glm::vec2 pivot = r.min() + r.size() * c.anchor;
        EXPECT_NEAR(pivot.x, canvas.width * c.anchor.x, 1e-3f);
        EXPECT_NEAR(pivot.y, canvas.height * c.anchor.y, 1e-3f);
        engine.destroyImmediate(w);
    }
}

TEST_F(UiScaleTest, AFittedWindowGrowsBackWhenTheScaleGivesItRoomAgain) {
    GameObject* w = panel("Window", canvasObject, {0, 0}, {1200, 700});
    w->addComponent<FitInCanvas>();
    frames();
    EXPECT_EQ(w->transform().localScale().x, 1.0f);
    scale->setValue(2.0f); // a canvas of 640 × 360
    frames();
    EXPECT_NEAR(w->transform().localScale().x, 360.0f / 700.0f, 1e-4f);
    scale->setValue(1.0f);
    frames();
    EXPECT_EQ(w->transform().localScale().x, 1.0f);
}

} // namespace
