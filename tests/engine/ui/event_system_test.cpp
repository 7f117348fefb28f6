// Pointer routing: the topmost control takes the press, clicks need the release over the same
// control, exits, switched-off and hidden controls, touch areas, the fallback to the 3D world and the
// automation click.
#include "support/ui_scene.h"

#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_handler.h"

#include <algorithm>
#include <cmath>

using namespace uitest;

namespace {

struct Routing : UiScene {
    std::vector<std::string> log;
    PointerProbe* probe(GameObject* o) {
        auto* p = o->addComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
    Receiver* receiver() { return engine.createObject("Manager")->addComponent<Receiver>(); }
};

TEST_F(Routing, AnOverlappingPanelBlocksTheButtonBelowUntilItIsHidden) {
    Receiver* r = receiver();
    Button* b = button("btnPlay", nullptr, {100, 100}, {200, 80});
    b->onClick.add(*r, "hit");
    GameObject* cover = panel("noMoneyUI", nullptr, {250, 50}, {300, 300}); // later: drawn on top
    probe(cover);

    tap({280, 140}); // under the cover
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"noMoneyUI.down", "noMoneyUI.up", "noMoneyUI.click"}));
    tap({120, 140}); // the part of the button the cover leaves free
    EXPECT_EQ(r->calls.size(), 1u);

    cover->setActive(false);
    tap({280, 140});
    EXPECT_EQ(r->calls.size(), 2u);

    cover->setActive(true);
    cover->getComponent<Image>()->raycastTarget = false; // drawn, but lets the pointer through
    tap({280, 140});
    EXPECT_EQ(r->calls.size(), 3u);
    cover->getComponent<Image>()->raycastTarget = true; // blocks again
    tap({280, 140});
    EXPECT_EQ(r->calls.size(), 3u);
    cover->getComponent<Image>()->setEnabled(false); // a hidden graphic is not hit either
    tap({280, 140});
    EXPECT_EQ(r->calls.size(), 4u);
}

TEST_F(Routing, AHigherSortingOrderWinsOverHierarchyOrder) {
    Receiver* r = receiver();
    GameObject* front = makeCanvas("Popups", 5); // created first, but sorted in front
    GameObject* back = makeCanvas("Hud", 0);
    Button* top = button("Close", front, {0, 0}, {100, 100});
    top->onClick.add(*r, "add", 1);
    Button* below = button("Fire", back, {0, 0}, {100, 100});
    below->onClick.add(*r, "add", 2);
    tap({50, 50});
    EXPECT_EQ(r->calls, std::vector<std::string>{"add 1"});
    front->getComponent<Canvas>()->sortingOrder = -1;
    tap({50, 50});
    EXPECT_EQ(r->calls, (std::vector<std::string>{"add 1", "add 2"}));
    back->getComponent<Canvas>()->setEnabled(false); // a switched-off canvas takes nothing
    tap({50, 50});
    EXPECT_EQ(r->calls, (std::vector<std::string>{"add 1", "add 2", "add 1"}));
}

TEST_F(Routing, ALabelPassesItsPressToTheButtonItBelongsTo) {
    Receiver* r = receiver();
    Button* b = button("BuyButton", nullptr, {0, 0}, {200, 60});
    b->onClick.add(*r, "hit");
    GameObject* label = rect("Text", &b->gameObject(), {0, 0}, {200, 60});
    label->addComponent<Text>()->text = "Buy";
    EXPECT_EQ(events->hitTest({10, 10}), label);
    EXPECT_EQ(events->controlAt({10, 10}), &b->gameObject());
    tap({10, 10});
    EXPECT_EQ(r->calls, std::vector<std::string>{"hit"});
}

TEST_F(Routing, AControlUnderAnInactiveAncestorIsNotHit) {
    Receiver* r = receiver();
    Button* below = button("Below", nullptr, {0, 0}, {100, 100});
    below->onClick.add(*r, "add", 1);
    GameObject* menu = rect("ShopMenu", nullptr, {0, 0}, {100, 100});
    Button* hidden = button("SelectShopItems6", menu, {0, 0}, {100, 100});
    hidden->onClick.add(*r, "add", 2);
    menu->setActive(false);
    tap({50, 50});
    EXPECT_EQ(r->calls, std::vector<std::string>{"add 1"});
    EXPECT_FALSE(events->click(hidden->gameObject()));
}

TEST_F(Routing, ANonInteractableButtonSwallowsThePressAndDoesNothing) {
    Receiver* r = receiver();
    GameObject* area = rect("TouchArea", nullptr, {0, 0}, {0, 0});
    area->getComponent<RectTransform>()->stretchToParent();
    auto* touch = area->addComponent<TouchArea>();
    touch->onPress.add(*r, "label", std::string("area"));
    Button* b = button("btnUnlock", nullptr, {0, 0}, {100, 100});
    b->onClick.add(*r, "hit");
    b->interactable = false;
    probe(&b->gameObject());
    tap({50, 50});
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"btnUnlock.down", "btnUnlock.up", "btnUnlock.click"}));
    EXPECT_FALSE(events->click(b->gameObject()));

    // A switched-off Button component is no control at all: the press falls through to its graphic.
    b->interactable = true;
    b->setEnabled(false);
    EXPECT_FALSE(events->click(b->gameObject()));
}

TEST_F(Routing, LeavingThePressedControlSendsExitAndNoClick) {
    Receiver* r = receiver();
    Button* b = button("b", nullptr, {0, 0}, {100, 100});
    b->onClick.add(*r, "hit");
    probe(&b->gameObject());

    press({50, 50});
    EXPECT_EQ(events->pressedControl(), &b->gameObject());
    EXPECT_TRUE(b->isPressed());
    drag({60, 60}); // still inside
    drag({300, 300});
    EXPECT_FALSE(b->isPressed());
    drag({400, 300}); // one exit only
    release({400, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"b.down", "b.exit", "b.up"}));
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(events->pressedControl(), nullptr);

    // Released elsewhere without a move in between: the exit comes with the release.
    log.clear();
    press({50, 50});
    release({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"b.down", "b.up", "b.exit"}));

    // Out and back in before the release is still a click on the control that took the press.
    log.clear();
    press({50, 50});
    drag({300, 300});
    drag({50, 50});
    release({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"b.down", "b.exit", "b.up", "b.click"}));
    EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(Routing, APressAndReleaseQueuedForOneFrameStillClick) {
    Receiver* r = receiver();
    button("b", nullptr, {0, 0}, {100, 100})->onClick.add(*r, "hit");
    input->queuePointer(PointerAction::Down, {10, 10});
    input->queuePointer(PointerAction::Up, {10, 10});
    frames();
    EXPECT_TRUE(r->calls.empty());
    frames();
    EXPECT_EQ(r->calls, std::vector<std::string>{"hit"});
}

TEST_F(Routing, ReleasingOverAnotherControlClicksNeither) {
    Receiver* r = receiver();
    button("A", nullptr, {0, 0}, {100, 100})->onClick.add(*r, "add", 1);
    button("B", nullptr, {200, 0}, {100, 100})->onClick.add(*r, "add", 2);
    press({50, 50});
    release({250, 50});
    EXPECT_TRUE(r->calls.empty());
}

TEST_F(Routing, DestroyingThePressedControlEndsThePressQuietly) {
    Button* b = button("b", nullptr, {0, 0}, {100, 100});
    probe(&b->gameObject());
    press({50, 50});
    engine.destroy(&b->gameObject());
    frames();
    release({50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"b.down"});
    EXPECT_EQ(events->pressedControl(), nullptr);
}

TEST_F(Routing, TouchAreaBehindTheUiPressesHoldsAndReleases) {
    struct Counter final : Component {
        ENGINE_COMPONENT(Counter)
    public:
        int press = 0, held = 0, release = 0;
        static void bindMethods(MethodTable& t) {
            t.bind("press", &Counter::onPress);
            t.bind("held", &Counter::onHeld);
            t.bind("release", &Counter::onRelease);
        }
        void onPress() { ++press; }
        void onHeld() { ++held; }
        void onRelease() { ++release; }
    };
    auto* c = engine.createObject("Attack")->addComponent<Counter>();
    GameObject* area = rect("TouchArea", nullptr, {0, 0}, {0, 0});
    area->getComponent<RectTransform>()->stretchToParent();
    auto* touch = area->addComponent<TouchArea>();
    touch->onPress.add(*c, "press");
    touch->onHeld.add(*c, "held");
    touch->onRelease.add(*c, "release");
    Receiver* r = receiver();
    button("btnAutoFire", nullptr, {1100, 600}, {150, 100})->onClick.add(*r, "hit");

    press({640, 360});
    EXPECT_EQ(c->press, 1);
    EXPECT_EQ(c->held, 0); // held counts from the frame after the press
    EXPECT_TRUE(touch->isHeld());
    frames(3);
    EXPECT_EQ(c->held, 3);
    drag({900, 100}); // held while moving too
    EXPECT_EQ(c->held, 4);
    release({1200, 650}); // released over the button: the area still gets its release, no click
    EXPECT_EQ(c->held, 4);
    EXPECT_EQ(c->release, 1);
    EXPECT_TRUE(r->calls.empty());
    frames(2);
    EXPECT_EQ(c->held, 4);

    tap({1150, 650}); // the button in front takes its own presses
    EXPECT_EQ(r->calls, std::vector<std::string>{"hit"});
    EXPECT_EQ(c->press, 1);
}

TEST_F(Routing, AGraphicWithoutAControlTakesThePressItself) {
    GameObject* backdrop = panel("Backdrop", nullptr, {0, 0}, {200, 200});
    GameObject* icon = panel("Icon", backdrop, {50, 50}, {20, 20});
    probe(backdrop);
    probe(icon);
    tap({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"Icon.down", "Icon.up", "Icon.click"}));
}

// The world's side runs on the real physics service: a static sphere in front of the main camera.
struct WorldRouting : Routing {
    GameObject* dummy = nullptr;
    void SetUp() override {
        Routing::SetUp();
        BulletPhysicsWorld::install(engine);
        GameObject* cam = engine.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition({0, 0, -10}); // looking along +z at the origin
        dummy = engine.createObject("Dummy");
        dummy->addComponent<SphereCollider>()->radius = 1.0f; // about 63 pixels across at this distance
        probe(dummy);
        frames(3); // the world builds its bodies at its next step
    }
};

TEST_F(WorldRouting, APressMissingTheUiGoesToTheColliderUnderThePointer) {
    press({640, 360});
    EXPECT_EQ(events->pressedWorldObject(), dummy);
    frames(2);
    drag({900, 100}); // dragging off the collider keeps the drag
    release({900, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"Dummy.mouseDown", "Dummy.mouseDrag", "Dummy.mouseDrag",
                                             "Dummy.mouseDrag", "Dummy.mouseUp"}));
    EXPECT_EQ(events->pressedWorldObject(), nullptr);
    log.clear();
    tap({100, 100}); // empty sky
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldRouting, UiInFrontOfTheWorldKeepsThePress) {
    panel("Hud", nullptr, {620, 340}, {40, 40});
    tap({640, 360});
    EXPECT_TRUE(log.empty());
    tap({670, 360}); // beside the panel, still on the sphere
    EXPECT_EQ(log, (std::vector<std::string>{"Dummy.mouseDown", "Dummy.mouseUp"}));
    log.clear();
    dummy->setActive(false);
    frames(2);
    tap({670, 360});
    EXPECT_TRUE(log.empty());
}

// A touch area over the whole screen takes every press; with passToWorld the collider under the pointer
// hears of it as well, and a button in front still keeps its own.
TEST_F(WorldRouting, ATouchAreaThatPassesToTheWorldSharesItsPressWithTheColliderBelow) {
    GameObject* area = rect("TouchArea", nullptr, {0, 0}, {0, 0});
    area->getComponent<RectTransform>()->stretchToParent();
    auto* touch = area->addComponent<TouchArea>();
    panel("Hud", nullptr, {620, 340}, {40, 40});
    tap({670, 360});
    EXPECT_TRUE(log.empty()) << "without passToWorld the area keeps the press";
    touch->passToWorld = true;
    tap({670, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"Dummy.mouseDown", "Dummy.mouseUp"}));
    EXPECT_EQ(touch->isHeld(), false);
    log.clear();
    tap({640, 360}); // the panel in front of the area
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldRouting, WithoutAMainCameraTheWorldGetsNothing) {
    engine.find("Main Camera")->setActive(false);
    tap({640, 360});
    EXPECT_TRUE(log.empty());
}

TEST_F(Routing, AutomationClickRunsAsARealClickWouldEvenWhenCovered) {
    Receiver* r = receiver();
    Button* b = button("ShowCharSelect", nullptr, {0, 0}, {100, 100});
    b->onClick.add(*r, "hit");
    probe(&b->gameObject());
    GameObject* label = rect("Text", &b->gameObject(), {0, 0}, {100, 100});
    label->addComponent<Text>();
    panel("Cover", nullptr, {0, 0}, {100, 100});

    EXPECT_TRUE(events->click(b->gameObject()));
    EXPECT_EQ(log,
              (std::vector<std::string>{"ShowCharSelect.down", "ShowCharSelect.up", "ShowCharSelect.click"}));
    EXPECT_TRUE(events->click(*label)); // a label clicks its button
    EXPECT_EQ(r->calls, (std::vector<std::string>{"hit", "hit"}));
    EXPECT_FALSE(b->isPressed());

    b->gameObject().setActive(false);
    EXPECT_FALSE(events->click(b->gameObject()));
    EXPECT_EQ(r->calls.size(), 2u);
}

// Writes down the wheel turns it gets, with the object's name.
class ScrollProbe final : public Component, public ScrollHandler {
    ENGINE_COMPONENT(ScrollProbe)
public:
    std::vector<std::string>* log = nullptr;
    void onScroll(const PointerEvent& e) override {
        log->push_back(gameObject().name() + ".scroll " + std::to_string(int(e.scrollDelta)));
    }
};

// A list of buttons that pages under the wheel: a turn over a button, over the list's own background
// or over a label goes up past the buttons to the list; elsewhere nobody gets it.
TEST_F(Routing, AWheelTurnGoesUpToTheNearestScrollHandlerUnderThePointer) {
    Receiver* r = receiver();
    GameObject* list = panel("WeaponCategories0", nullptr, {100, 100}, {400, 300});
    list->addComponent<ScrollProbe>()->log = &log;
    Button* b = button("btnAtkObj", list, {10, 10}, {100, 100});
    b->onClick.add(*r, "hit");
    probe(&b->gameObject());
    rect("Text", &b->gameObject(), {0, 0}, {100, 100})->addComponent<Text>();
    GameObject* inner = panel("Inner", list, {200, 10}, {100, 100});
    inner->addComponent<ScrollProbe>()->log = &log; // a nested handler is nearer

    auto turn = [&](glm::vec2 at, float notches) {
        input->queuePointer(PointerAction::Move, at);
        input->queueScroll(notches);
        frames();
    };
    turn({150, 150}, -1); // over the button's label
    turn({450, 350}, 2);  // over the list's background
    turn({350, 150}, 1);  // over the nested handler
    turn({700, 150}, 1);  // over nothing
    EXPECT_EQ(log, (std::vector<std::string>{"WeaponCategories0.scroll -1", "WeaponCategories0.scroll 2",
                                             "Inner.scroll 1"}));
    EXPECT_TRUE(r->calls.empty()) << "a turn presses nothing";

    log.clear();
    inner->getComponent<ScrollProbe>()->setEnabled(false); // a switched-off handler passes it on
    turn({350, 150}, 1);
    list->setActive(false);
    turn({150, 150}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"WeaponCategories0.scroll 1"}));
}

struct GuiProbe final : Component {
    ENGINE_COMPONENT(GuiProbe)
public:
    std::vector<int> clickedFrames;
    void onGUI() override {
        if (gui::button(engine(), {10, 10, 100, 30}, "Reset"))
            clickedFrames.push_back(int(engine().frameCount()));
    }
};

TEST_F(Routing, ImmediateButtonsClickOnAReleaseInsideAfterAPressInside) {
    auto* g = engine.createObject("Debug")->addComponent<GuiProbe>();
    frames();
    const auto& recorded = engine.service<GuiLayer>()->buttons();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].label, "Reset");
    EXPECT_EQ(recorded[0].rect, Rect(10, 10, 100, 30));

    press({20, 20});
    EXPECT_TRUE(engine.service<GuiLayer>()->buttons()[0].pressed);
    EXPECT_TRUE(g->clickedFrames.empty());
    release({30, 20});
    EXPECT_EQ(g->clickedFrames, std::vector<int>{int(engine.frameCount())});
    EXPECT_EQ(engine.service<GuiLayer>()->buttons().size(), 1u); // one per frame, not one per call ever

    press({300, 300}); // pressed outside, released inside: no click
    release({20, 20});
    press({20, 20}); // pressed inside, released outside: no click
    release({300, 300});
    EXPECT_EQ(g->clickedFrames.size(), 1u);
}

} // namespace
