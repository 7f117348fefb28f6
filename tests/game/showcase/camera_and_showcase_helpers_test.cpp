// SwapCamE's "Next Prop" button and its smooth and instant turns, NavManager's panels stepped round
// from either end, and EpiShowcase's keys and turntable, on a bare engine with scripted input.
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/gui.h"
#include "game/showcase/epi_showcase.h"
#include "game/showcase/nav_manager.h"
#include "game/showcase/swap_cam_e.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Base of the three scenes below. The engine owns the Input service, and the tests keep a plain
// pointer to it for queuing pointer and key events. Queued events take effect only when a frame
// runs, so each step is queue, run frames, then check.
struct HelperScene : ::testing::Test {
    Engine engine;
    Input* input = nullptr;

    void SetUp() override {
        auto in = std::make_unique<Input>(engine);
        // Taken before the move on the next line, after which the unique_ptr is null.
        input = in.get();
        engine.addService(std::move(in));
    }
    void frames(int n = 1, double dt = kDt) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // A press in one frame and its release in the next, where the click happens.
    void tap(glm::vec2 p) {
        input->queuePointer(PointerAction::Down, p);
        frames();
        input->queuePointer(PointerAction::Up, p);
        frames();
    }
    // Queues press and release together and runs no frame, so the caller must run one before
    // checking. A key pressed and let go within a single frame must still count as a press.
    void key(const char* name) {
        input->queueKey(name, true);
        input->queueKey(name, false);
    }
};

// --- SwapCamE ------------------------------------------------------------------------------------

// Degrees between where the camera looks and the direction to the point.
float offTarget(const Transform& camera, glm::vec3 point) {
    const glm::vec3 to = glm::normalize(point - camera.position());
    // Rounding can bring the dot product of two unit vectors slightly above 1, where acos gives
    // NaN, so it is clamped first. The point must not be the camera's own position, which has no
    // direction.
    return glm::degrees(std::acos(std::clamp(glm::dot(camera.forward(), to), -1.0f, 1.0f)));
}

// Tests may change the SwapCamE's fields between build() and the first frame, since build() runs
// none.
struct CameraScene : HelperScene {
    GameObject* camera = nullptr;
    SwapCamE* swap = nullptr;
    std::vector<GameObject*> targets;

    // The showcase's layout: the camera before three stations, the middle one straight ahead.
    void build(int targetCount = 3) {
        camera = engine.createObject("Main Camera");
        camera->transform().setPosition({0, 1.6f, 5.6f});
        camera->transform().lookAt({0, 1, 0});
        swap = camera->addComponent<SwapCamE>();
        // Four positions, so build() takes at most 4 targets. Target 0 lies where the camera
        // already looks, so the camera starts with nothing to turn.
        const glm::vec3 at[] = {{0, 1, 0}, {-2.8f, 1, 0}, {2.8f, 1, 0}, {0, 3, -3}};
        for (int i = 0; i < targetCount; ++i) {
            targets.push_back(engine.createObject("Target" + std::to_string(i)));
            targets.back()->transform().setPosition(at[i]);
            swap->LookObjects.push_back(&targets.back()->transform());
        }
    }
    // Reads the rectangle at call time, so it follows changes to the layout factors. With the
    // defaults, 10, 70, 50, 30 gives the point (35, 85).
    glm::vec2 buttonCentre() const {
        const Rect r = swap->buttonRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Degrees still to turn before the camera faces the numbered target, and near 0 when it does.
    float off(int target) const {
        return offTarget(camera->transform(), targets[size_t(target)]->transform().position());
    }
};

TEST_F(CameraScene, NextPropStepsRoundTheTargetsAndBackToTheFirst) {
    build();
    frames();
    EXPECT_EQ(swap->MaxCam, 2) << "the last target's index, from the list";
    // The list starts with the number before any click, so it holds one entry more than there are
    // taps. The third tap would pass MaxCam, 2, and gives 0 instead.
    std::vector<int> seen{swap->CamNum};
    for (int i = 0; i < 4; ++i) {
        tap(buttonCentre());
        seen.push_back(swap->CamNum);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(CameraScene, TheButtonIsDrawnWhereTheSceneSaysAndOnlyThereClicks) {
    build();
    frames();
    const auto& drawn = engine.service<GuiLayer>()->buttons();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].label, "Next Prop");
    EXPECT_EQ(drawn[0].rect, Rect(10, 70, 50, 30)) << "the factors' defaults";

    // The factors scale the default rectangle: y = 2 moves the top from 70 to 140, and b = 3
    // widens 50 to 150. The button then covers x 10 to 160 and y 140 to 170.
    swap->y = 2;
    swap->b = 3;
    // The layer's button list is filled as a frame draws, so a frame must pass before the new
    // rectangle shows there.
    frames();
    EXPECT_EQ(engine.service<GuiLayer>()->buttons()[0].rect, Rect(10, 140, 150, 30));
    tap({35, 85}); // where the default button was
    EXPECT_EQ(swap->CamNum, 0);
    // Inside the widened button only: x = 150 is well past the old right edge at 60.
    tap({150, 165});
    EXPECT_EQ(swap->CamNum, 1);
}

TEST_F(CameraScene, WithoutSmoothingTheCameraFacesTheNewTargetInTheFrameAfterTheClick) {
    build();
    swap->smooth = false;
    frames();
    EXPECT_LT(off(0), 0.01f);
    input->queuePointer(PointerAction::Down, buttonCentre());
    frames();
    input->queuePointer(PointerAction::Up, buttonCentre());
    frames(); // the click, in the GUI pass after this frame's turn
    EXPECT_EQ(swap->CamNum, 1);
    EXPECT_LT(off(0), 0.01f) << "still on the old target";
    frames();
    EXPECT_LT(off(1), 0.01f) << "on the new one at once";
    // Compared exactly, since a turn must not touch the position even by rounding.
    EXPECT_EQ(camera->transform().position(), glm::vec3(0, 1.6f, 5.6f)) << "it only turns";
}

TEST_F(CameraScene, SmoothlyTheCameraClosesOnTheTargetByFrameTimeTimesDampingEachFrame) {
    // The share of the angle left after a frame is 1 - damping * dt, and not below 0. So 6 / 60
    // leaves 0.9, 6 / 30 leaves 0.8 and 3 / 60 leaves 0.95. At 90 / 60 = 1.5 the camera must land
    // on the target, not swing past it.
    const struct {
        float damping;
        double dt;
        float leftAfterOneFrame; // of the angle to the target
    } cases[] = {{6, kDt, 0.9f}, {6, 1.0 / 30.0, 0.8f}, {3, kDt, 0.95f}, {60, kDt, 0.0f}, {90, kDt, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damping);
        build();
        swap->damping = c.damping;
        // Set directly instead of by clicks, whose frames would already have turned the camera
        // part of the way.
        swap->CamNum = 2; // the prop station, off to the left
        const float before = off(2);
        // Guards the check below: with almost no angle to close, each expected share would pass.
        // The real angle is about 26 degrees, so a share of 0.9 leaves about 24.
        ASSERT_GT(before, 20.0f);
        frames(1, c.dt);
        EXPECT_NEAR(off(2), before * c.leftAfterOneFrame, 0.05f);
        // Enough for the slowest case: 0.95 to the power 200 is about 0.00004, which leaves
        // roughly a thousandth of a degree of the first 26.
        frames(200, c.dt);
        EXPECT_LT(off(2), 0.01f) << "converged";
        // The next case builds a new camera and targets in the same engine, so the old ones go
        // first. The list must be emptied too, or targets[2] would still point at a destroyed
        // object.
        engine.destroyImmediate(camera);
        for (GameObject* t : targets)
            engine.destroyImmediate(t);
        targets.clear();
    }
}

TEST_F(CameraScene, ATargetNumberPastTheListLooksAtNothingAndTheNextClickGoesBackToTheFirst) {
    build();
    swap->CamNum = 5;
    frames();
    // Read after a first frame with the bad number, so the ten frames that follow must change
    // nothing at all. The click then steps from 5, past MaxCam 2, and lands on 0.
    const glm::quat still = camera->transform().rotation();
    frames(10);
    EXPECT_EQ(camera->transform().rotation(), still);
    EXPECT_FALSE(swap->target);
    tap(buttonCentre());
    EXPECT_EQ(swap->CamNum, 0);
}

TEST_F(CameraScene, WithNoTargetsTheCameraStaysAndTheButtonKeepsTheFirstNumber) {
    build(0);
    frames();
    const glm::quat still = camera->transform().rotation();
    // The last index of an empty list is 0 - 1 = -1. Any step goes past that, so both clicks bring
    // CamNum back to 0.
    EXPECT_EQ(swap->MaxCam, -1);
    tap(buttonCentre());
    tap(buttonCentre());
    EXPECT_EQ(swap->CamNum, 0);
    EXPECT_EQ(camera->transform().rotation(), still);
}

TEST_F(CameraScene, WithoutGetswapTheSceneTargetStaysWhateverTheButtonSays) {
    build();
    swap->Getswap = false;
    swap->smooth = false;
    // Target 2 is given by hand while CamNum is still 0. The click moves CamNum to 1, and the
    // camera must face target 2 all the same, which shows that the number no longer picks the
    // target.
    swap->target = &targets[2]->transform();
    frames();
    tap(buttonCentre());
    frames();
    EXPECT_EQ(swap->CamNum, 1);
    EXPECT_LT(off(2), 0.01f);
}

TEST_F(CameraScene, PhysicsNeverTurnsTheCamera) {
    build();
    auto* body = camera->addComponent<Rigidbody>();
    // The body must start free to turn, or the check after the frame would prove nothing. It is
    // added after SwapCamE, so the flag has to be set once frames run.
    ASSERT_FALSE(body->freezeRotation);
    frames();
    EXPECT_TRUE(body->freezeRotation);
}

// --- NavManager ----------------------------------------------------------------------------------

struct PanelScene : HelperScene {
    NavManager* nav = nullptr;
    std::vector<GameObject*> panels;

    // The panels are children of the canvas, and tests that build again destroy the canvas and
    // clear the list first.
    void build(int count) {
        GameObject* canvas = engine.createObject("Canvas");
        nav = canvas->addComponent<NavManager>();
        for (int i = 0; i < count; ++i) {
            panels.push_back(engine.createObject("InfoPanel" + std::to_string(i), canvas));
            // All panels start hidden, so panel 0 showing after the frame below is the
            // NavManager's own doing.
            panels.back()->setActive(false);
            nav->panels.push_back(panels.back());
        }
        frames();
    }
    // The panels shown, as their numbers.
    std::vector<int> shown() const {
        std::vector<int> out;
        // Looks at each panel's own flag, so more than one number can come back. It must not be
        // called while the list holds a destroyed panel.
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
};

// Each press is checked on its own, so a wrong step in the middle cannot be hidden by a later one.
// With three panels, N N N P goes 1, 2, 0, and then back from 0 to 2.
TEST_F(PanelScene, NextAndPreviousStepRoundThePanelsFromEitherEnd) {
    const struct {
        const char* name;
        int count;
        std::string presses; // N next, P previous
        std::vector<int> shownAfterEach;
    } cases[] = {
        {"three panels round and back", 3, "NNNP", {1, 2, 0, 2}},
        {"back from the first: index -1 of four is panel 3", 4, "P", {3}},
        {"back round four twice", 4, "PPPPPPPPN", {3, 2, 1, 0, 3, 2, 1, 0, 1}},
        {"forward past the end and back past the start", 2, "NNNPPPP", {1, 0, 1, 0, 1, 0, 1}},
        {"one panel", 1, "NPP", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.count);
        EXPECT_EQ(shown(), std::vector<int>{0}) << "panel 0 when it starts";
        for (size_t i = 0; i < c.presses.size(); ++i) {
            // The methods are called by name, so the compiler cannot notice a rename. The
            // assertion does, when call() reports failure.
            ASSERT_TRUE(nav->call(c.presses[i] == 'N' ? "NextPanel" : "PrevPanel")); // as its buttons do
            EXPECT_EQ(shown(), std::vector<int>{c.shownAfterEach[i]}) << "after press " << i + 1;
        }
        engine.destroyImmediate(&nav->gameObject());
        panels.clear();
    }
}

TEST_F(PanelScene, APanelTheSceneLeftShownStaysUntilItHasBeenShownAndHidden) {
    build(3);
    // A step hides only the panel it leaves. The first one swaps 0 for 1 and leaves 2 shown, the
    // second swaps 1 for 2, and the third hides 2 and shows 0.
    panels[2]->setActive(true);
    nav->NextPanel();
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    nav->NextPanel();
    nav->NextPanel();
    EXPECT_EQ(shown(), std::vector<int>{0});
}

TEST_F(PanelScene, NoPanelsOrADestroyedOneShowNothingAndBreakNothing) {
    // With an empty list, the automatic start and steps in both directions must all pass without
    // touching a panel.
    build(0);
    nav->PrevPanel();
    nav->NextPanel();
    nav->NextPanel();
    engine.destroyImmediate(&nav->gameObject());
    panels.clear();

    build(3);
    // The pointer in the test's own list now dangles, so shown() may not be used from here on. The
    // checks read panels 0 and 2 directly.
    engine.destroyImmediate(panels[1]);
    nav->NextPanel(); // the destroyed one: panel 0 goes, nothing comes
    EXPECT_TRUE(engine.find("InfoPanel0", true) && !panels[0]->activeSelf());
    EXPECT_TRUE(panels[2]->activeSelf() == false);
    // The step onto the destroyed panel still counted: the position is 1, so this one reaches
    // panel 2.
    nav->NextPanel();
    EXPECT_TRUE(panels[2]->activeSelf());
}

// --- EpiShowcase ---------------------------------------------------------------------------------

struct ShowcaseScene : HelperScene {
    EpiShowcase* epi = nullptr;
    GameObject* turntable = nullptr;
    std::vector<GameObject*> shownObjects;

    // The turntable and the EpiShowcase are separate root objects, so a test that builds again
    // must destroy both. The exhibits hang under the turntable.
    void build(int count) {
        turntable = engine.createObject("Turntable");
        turntable->transform().setEulerAngles({10, 0, 0}); // tilted: the turn is about its own up
        epi = engine.createObject("Showcase")->addComponent<EpiShowcase>();
        epi->rotationObject = turntable;
        for (int i = 0; i < count; ++i) {
            shownObjects.push_back(engine.createObject("Exhibit" + std::to_string(i), turntable));
            shownObjects.back()->setActive(i == 0); // the scene shows the first
            epi->showcaseObjects.push_back(shownObjects.back());
        }
        frames();
    }
    std::vector<int> shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < shownObjects.size(); ++i)
            if (shownObjects[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
};

TEST_F(ShowcaseScene, DAndAStepRoundTheObjectsFromEitherEnd) {
    const struct {
        const char* name;
        // Keys in one inner list go down in the same frame. With both d and a the steps cancel
        // out, so the number stays where it was.
        std::vector<std::vector<const char*>> frames; // keys pressed in each frame
        std::vector<int> shownAfterEach;
    } cases[] = {
        {"a at the first shows the last", {{"a"}}, {3}},
        {"d round the four", {{"d"}, {"d"}, {"d"}, {"d"}}, {1, 2, 3, 0}},
        {"a round and back", {{"a"}, {"a"}, {"d"}, {"d"}}, {3, 2, 3, 0}},
        {"both in one frame come back", {{"d", "a"}, {"d"}, {"a", "d"}}, {0, 1, 1}},
        {"other keys step nothing", {{"s"}, {"right"}, {"q"}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(4);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // All presses are queued before any release, so the keys of one entry overlap within
            // the frame.
            for (const char* k : c.frames[i])
                input->queueKey(k, true);
            for (const char* k : c.frames[i])
                input->queueKey(k, false);
            // The second frame has no new key events and must add no further step.
            frames(2);
            EXPECT_EQ(shown(), std::vector<int>{c.shownAfterEach[i]}) << "after frame " << i + 1;
        }
        engine.destroyImmediate(turntable);
        engine.destroyImmediate(&epi->gameObject());
        shownObjects.clear();
    }
}

TEST_F(ShowcaseScene, TheSceneMayGiveItOtherKeys) {
    build(3);
    epi->nextKey = KeyCode::RightArrow;
    epi->prevKey = KeyCode::LeftArrow;
    key("d");
    frames(2);
    EXPECT_EQ(shown(), std::vector<int>{0});
    key("right");
    frames(2);
    EXPECT_EQ(shown(), std::vector<int>{1});
    // From object 1 the first left goes to 0, and the second wraps round to 2, the last of three.
    key("left");
    frames(2);
    key("left");
    frames(2);
    EXPECT_EQ(shown(), std::vector<int>{2});
}

// The speed is in degrees per frame, whatever the frame's length: 45 frames at 2 give 90 degrees
// at both 1/60 and 1/20 of a second.
TEST_F(ShowcaseScene, TheTurntableTurnsItsObjectAboutItsOwnUpAxisPerFrame) {
    const struct {
        bool on;
        float speed;
        double dt;
        int frames;
        float degrees;
    } cases[] = {{true, 2, kDt, 45, 90},
                 {true, 2, 1.0 / 20.0, 45, 90},
                 {true, -1, kDt, 30, -30},
                 {false, 2, kDt, 45, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.on ? " on" : " off"));
        build(2);
        epi->useObjectRotation = c.on;
        epi->rotationSpeed = c.speed;
        // Read after build(), whose own frame is therefore left out of the measured turn.
        const glm::quat start = turntable->transform().rotation();
        frames(c.frames, c.dt);
        // Multiplying on the right turns about the object's own up axis. On the left it would be
        // the world's up, which differs here because the table is tilted by 10 degrees.
        const glm::quat expected = start * glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_GT(std::abs(glm::dot(turntable->transform().rotation(), expected)), 0.99999f);
        engine.destroyImmediate(turntable);
        engine.destroyImmediate(&epi->gameObject());
        shownObjects.clear();
    }
}

TEST_F(ShowcaseScene, ItShowsAndHidesNothingUntilAKeyAndAnEmptyListStepsNothing) {
    build(3);
    shownObjects[2]->setActive(true); // the scene's choice, left alone
    frames(5);
    EXPECT_EQ(shown(), (std::vector<int>{0, 2}));
    engine.destroyImmediate(turntable);
    engine.destroyImmediate(&epi->gameObject());
    shownObjects.clear();

    build(0);
    epi->useObjectRotation = true;
    epi->rotationSpeed = 3;
    key("d");
    key("a");
    frames(3);
    // Three frames at 3 degrees make the 9 below. The expected rotation is written out from the 10
    // degree tilt, so the frame inside build() must not have turned the table.
    EXPECT_GT(std::abs(glm::dot(turntable->transform().rotation(),
                                glm::quat(glm::radians(glm::vec3(10, 0, 0))) *
                                    glm::angleAxis(glm::radians(9.0f), glm::vec3(0, 1, 0)))),
              0.99999f)
        << "the turntable turns without a list";
}

} // namespace
