// Canvas scaling and RectTransform layout: anchors, stretch, pivots, nesting and scale, at the
// reference resolution and at screens of another size and shape.
#include "support/ui_scene.h"

#include "engine/ui/grid_layout.h"

#include <cmath>

using namespace uitest;

namespace {

void expectRect(const Rect& r, Rect e, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, e.x, tol);
    EXPECT_NEAR(r.y, e.y, tol);
    EXPECT_NEAR(r.width, e.width, tol);
    EXPECT_NEAR(r.height, e.height, tol);
}

struct Layout {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

const Layout kCentred{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
const Layout kBottomRight{"bottomRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}};
const Layout kMargins{"margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}};
const Layout kTopBar{"topBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}};

struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    glm::vec2 canvasUnits;
    Rect centred, bottomRight, margins, topBar; // expected screen rects, pixels
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.screen.x << "x" << c.screen.y;
}

// Worked by hand: scale = sqrt(w/1280 · h/720); the canvas covers the screen, screen/scale units.
const ScreenCase kScreens[] = {
    {{1280, 720},
     1.0f,
     {1280, 720},
     {540, 310, 200, 100},
     {1170, 660, 100, 50},
     {20, 10, 1240, 700},
     {0, 5, 1280, 80}},
    {{1920, 1080},
     1.5f,
     {1280, 720},
     {810, 465, 300, 150},
     {1755, 990, 150, 75},
     {30, 15, 1860, 1050},
     {0, 7.5f, 1920, 120}},
    {{800, 600},
     0.721688f,
     {1108.513f, 831.384f},
     {327.831f, 263.916f, 144.338f, 72.169f},
     {720.614f, 556.699f, 72.169f, 36.084f},
     {14.434f, 7.217f, 771.132f, 585.566f},
     {0, 3.608f, 800, 57.735f}},
};

class LayoutTest : public UiScene, public ::testing::WithParamInterface<ScreenCase> {
public:
    RectTransform* place(const Layout& l) {
        GameObject* o = engine.createObject(l.name, canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = l.anchorMin;
        rt->anchorMax = l.anchorMax;
        rt->pivot = l.pivot;
        rt->anchoredPosition = l.position;
        rt->sizeDelta = l.size;
        return rt;
    }
};

TEST_P(LayoutTest, AnchorsPivotsAndStretchFollowTheScreen) {
    const ScreenCase& c = GetParam();
    engine.setScreenSize(c.screen);
    auto* canvas = canvasObject->getComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    expectRect(canvas->rect(), {0, 0, c.canvasUnits.x, c.canvasUnits.y});
    expectRect(canvas->screenRect(), {0, 0, float(c.screen.x), float(c.screen.y)});

    expectRect(place(kCentred)->screenRect(), c.centred);
    expectRect(place(kBottomRight)->screenRect(), c.bottomRight);
    expectRect(place(kMargins)->screenRect(), c.margins);
    expectRect(place(kTopBar)->screenRect(), c.topBar);

    // A full stretch covers the screen whatever its shape.
    RectTransform* full = place(kMargins);
    full->stretchToParent();
    expectRect(full->screenRect(), {0, 0, float(c.screen.x), float(c.screen.y)});
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(kScreens), [](const auto& p) {
    return std::to_string(p.param.screen.x) + "x" + std::to_string(p.param.screen.y);
});

TEST(CanvasScale, MatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        glm::vec2 screen;
        float match, scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)}, // twice as wide: half way (in log terms) between 1 and 2
        {{720, 1280}, 0.5f, 1.0f},            // portrait of the same area
        {{2560, 720}, 0.0f, 2.0f},            // match width only
        {{2560, 720}, 1.0f, 1.0f},            // match height only
        {{0, 0}, 0.5f, 1.0f},                 // a degenerate screen does not divide by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiScene, PivotPlacesTheRectAroundTheAnchoredPoint) {
    struct Case {
        glm::vec2 pivot;
        Rect expected;
    } cases[] = {
        {{0.5f, 0.5f}, {590, 335, 100, 50}},
        {{0, 0}, {640, 360, 100, 50}}, // top-left corner at the anchor
        {{1, 1}, {540, 310, 100, 50}}, // bottom-right corner at the anchor
        {{0, 1}, {640, 310, 100, 50}}, // bottom-left (y grows downwards)
    };
    for (const Case& c : cases) {
        GameObject* o = engine.createObject("r", canvasObject);
        auto* rt = o->addComponent<RectTransform>();
        rt->pivot = c.pivot;
        rt->sizeDelta = {100, 50};
        expectRect(rt->screenRect(), c.expected);
    }
}

TEST_F(UiScene, NestedRectsLayOutInTheirParentAndScaleAboutThePivot) {
    engine.setScreenSize({1920, 1080});
    GameObject* parent = rect("Parent", nullptr, {100, 100}, {400, 300});
    GameObject* child = engine.createObject("Child", parent);
    auto* rt = child->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {50, 50};
    expectRect(rt->rect(), {450, 350, 50, 50});
    expectRect(rt->screenRect(), {675, 525, 75, 75});

    // An object without a RectTransform between two UI objects passes the parent rect through.
    GameObject* group = engine.createObject("Group", parent);
    GameObject* inner = engine.createObject("Inner", group);
    auto* irt = inner->addComponent<RectTransform>();
    irt->stretchToParent();
    expectRect(irt->rect(), {100, 100, 400, 300});

    // Scaling the parent by 2 about its pivot (its top-left corner) doubles the child's offset too.
    parent->transform().setLocalScale({2, 2, 1});
    expectRect(rt->rect(), {100 + 800 - 100, 100 + 600 - 100, 100, 100});
    expectRect(irt->rect(), {100, 100, 800, 600});
    // A centred pivot grows the rect evenly on every side.
    auto* prt = parent->getComponent<RectTransform>();
    prt->pivot = {0.5f, 0.5f};
    prt->anchoredPosition = {300, 250}; // the same place as before, now named by its centre
    expectRect(prt->rect(), {-100, 100 - 150, 800, 600});
}

TEST_F(UiScene, ContainsIsHalfOpenSoNeighboursNeverShareAPixel) {
    GameObject* left = rect("Left", nullptr, {0, 0}, {100, 100});
    GameObject* right = rect("Right", nullptr, {100, 0}, {100, 100});
    auto* l = left->getComponent<RectTransform>();
    auto* r = right->getComponent<RectTransform>();
    EXPECT_TRUE(l->contains({0, 0}));
    EXPECT_TRUE(l->contains({99.9f, 50}));
    EXPECT_FALSE(l->contains({100, 50}));
    EXPECT_TRUE(r->contains({100, 50}));
    EXPECT_FALSE(l->contains({50, 100}));
    EXPECT_FALSE(l->contains({-0.1f, 50}));
}

TEST_F(UiScene, ObjectsWithoutACanvasUseTheDefaultScale) {
    engine.setScreenSize({1920, 1080});
    GameObject* loose = engine.createObject("Loose");
    auto* rt = loose->addComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    EXPECT_EQ(rt->canvas(), nullptr);
    expectRect(rt->screenRect(), {885, 465, 150, 150});
}

} // namespace

namespace {

// A grid places the shown children row by row, by their top-left corners, in cells of the size they
// show at (a copy scaled 1.5 fills a cell of 1.5 times its size); a child switched off leaves no gap,
// and one destroyed this frame is out of the count at once.
TEST_F(UiScene, AGridLaysOutTheShownChildrenRowByRowWithoutGaps) {
    GameObject* list = rect("WeaponCategories0", nullptr, {100, 50}, {600, 400});
    auto* grid = list->addComponent<GridLayout>();
    grid->cellSize = {150, 90};
    grid->spacing = {10, 20};
    grid->columns = 3;
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 6; ++i) {
        GameObject* b = rect(("weapon" + std::to_string(i)).c_str(), list, {0, 0}, {100, 60});
        b->transform().setLocalScale({1.5f, 1.5f, 1.0f});
        b->getComponent<RectTransform>()->pivot = {0.5f, 0.5f}; // the grid sets its own
        buttons.push_back(b);
    }
    GameObject* plain = engine.createObject("NoRect", list); // not laid out, not counted
    (void)plain;
    frames();
    auto at = [&](int i) {
        Rect r = buttons[size_t(i)]->getComponent<RectTransform>()->rect();
        return glm::vec4(r.x, r.y, r.width, r.height);
    };
    EXPECT_EQ(at(0), glm::vec4(100, 50, 150, 90));
    EXPECT_EQ(at(2), glm::vec4(420, 50, 150, 90));
    EXPECT_EQ(at(3), glm::vec4(100, 160, 150, 90)) << "the second row";

    buttons[1]->setActive(false);
    engine.destroy(buttons[2]);
    frames();
    EXPECT_EQ(at(3), glm::vec4(260, 50, 150, 90)) << "moves up into the freed cells";
    EXPECT_EQ(at(5), glm::vec4(100, 160, 150, 90));

    // A list shown again is laid out before anything draws or takes a press.
    list->setActive(false);
    buttons[1]->setActive(true);
    list->setActive(true);
    EXPECT_EQ(at(1), glm::vec4(260, 50, 150, 90));
}

} // namespace
