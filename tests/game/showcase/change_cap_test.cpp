// ChangeCap on a small scene of its own: the reference cap goes, cap 0 is worn, "Change cap" steps
// through the caps and wraps, missing caps change nothing, and "Change camera" picks targets: the
// first press target 0, which the camera does not follow, the second target 1, to which the camera
// glides while it keeps looking at the switcher.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/gui.h"
#include "game/showcase/change_cap.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr double kDt = 1.0 / 60.0;
// Points that must lie inside the two buttons as ChangeCap lays them out. If the layout moves,
// these have to move with it or the clicks hit nothing.
const glm::vec2 kChangeCap{80, 30};
const glm::vec2 kChangeCamera{80, 60};

// One head with the switcher, three cap templates, one placed reference cap, a camera and three
// camera targets. Clicks go through the input queue and the GUI pass, and the results are read
// back from the switcher's fields, the head's children and the GuiLayer.
struct CapSwitcher : ::testing::Test {
    Engine engine;
    Input* input = nullptr;
    GameObject* head = nullptr;
    game::ChangeCap* switcher = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> targets;

    // Runs no frame, so a test can still change the lists before the switcher starts. Each test
    // runs its own first frame.
    void SetUp() override {
        auto in = std::make_unique<Input>();
        input = in.get();
        engine.addService(std::move(in));
        head = engine.createObject("CapPoint");
        head->transform().setPosition({0, 1.7f, 0});
        switcher = head->addComponent<game::ChangeCap>();
        for (const char* name : {"Beanie", "TopHat", "BucketHat"})
            switcher->caps.push_back(engine.createTemplateRoot(name));
        GameObject* reference = engine.createObject("PlacedCap", head);
        switcher->referenceCap = reference;
        GameObject* cam = engine.createObject("Main Camera");
        cam->transform().setPosition({0, 1.6f, 5});
        camera = cam->addComponent<Camera>();
        switcher->followCamera = camera;
        // The order matters: the list index decides whether a target is followed, and index 0 is
        // not.
        for (glm::vec3 p : {glm::vec3(0, 2, 4), glm::vec3(3, 2, 3), glm::vec3(-3, 1, 2)}) {
            targets.push_back(engine.createObject("CameraTarget"));
            targets.back()->transform().setPosition(p);
            switcher->cameraTargets.push_back(&targets.back()->transform());
        }
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    // Takes two frames, press then release, and the button acts in the GUI pass of the second.
    // Movement it causes may only show in the frame after.
    void click(glm::vec2 at) {
        input->queuePointer(PointerAction::Down, at);
        frames();
        input->queuePointer(PointerAction::Up, at);
        frames();
    }
    std::string worn() const {
        GameObject* cap = switcher->currentCap.get();
        return cap ? cap->name() : "";
    }
    // The labels of the buttons drawn in the latest GUI pass, in drawing order.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const GuiButton& b : engine.service<GuiLayer>()->buttons())
            out.push_back(b.label);
        return out;
    }
};

TEST_F(CapSwitcher, StartsWithCapZeroInsteadOfTheReferenceAndStepsThroughTheCapsWrapping) {
    frames(2);
    // The reference is held weakly, so it reads as false once the placed cap is destroyed.
    EXPECT_FALSE(switcher->referenceCap);
    EXPECT_EQ(switcher->currentCapIndex, 0);
    EXPECT_EQ(worn(), "Beanie");
    GameObject* first = switcher->currentCap.get();
    EXPECT_EQ(first->parent(), head);
    EXPECT_EQ(first->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(labels(), (std::vector<std::string>{"Change cap", "Change camera"}));

    // Starting from index 0, four clicks give 1, 2, 0 and 1, which is why the index below ends at
    // 1.
    const char* expected[] = {"TopHat", "BucketHat", "Beanie", "TopHat"};
    for (const char* name : expected) {
        click(kChangeCap);
        EXPECT_EQ(worn(), name);
    }
    EXPECT_EQ(switcher->currentCapIndex, 1);
    frames(); // a cap taken off in the GUI pass is released at the end of the next frame
    EXPECT_EQ(head->childCount(), 1u) << "one cap at a time";
}

TEST_F(CapSwitcher, CapsOutsideTheListOrGoneChangeNothing) {
    frames();
    GameObject* wornCap = switcher->currentCap.get();
    // With three caps the valid numbers are 0 to 2, so 3 is the first one past the end. The cap
    // worn must be the very same object afterwards, not a new copy of it.
    for (int index : {-1, 3, 100}) {
        switcher->InstantiateCap(index);
        EXPECT_EQ(switcher->currentCap.get(), wornCap) << index;
    }
    // Here the number is within the list but its entry no longer refers to anything, which has to
    // be caught before the worn cap is taken off.
    engine.destroyImmediate(switcher->caps[1].get()); // a template that is gone
    switcher->InstantiateCap(1);
    EXPECT_EQ(switcher->currentCap.get(), wornCap);
    switcher->caps.clear();
    // Stepping through an empty list has no cap to wrap to, so the worn one stays.
    switcher->ChangeCurrentCap();
    EXPECT_EQ(worn(), "Beanie");
}

TEST_F(CapSwitcher, FirstChangeCameraPicksTargetZeroWhichStaysStillTheSecondTargetOneWhichIsFollowed) {
    frames();
    const glm::vec3 start = camera->transform().position();
    // The number starts at -1, so the first click gives 0 and the second 1.
    EXPECT_EQ(switcher->currentCameraTarget, -1);
    frames(30);
    EXPECT_EQ(camera->transform().position(), start) << "no target yet";

    click(kChangeCamera);
    EXPECT_EQ(switcher->currentCameraTarget, 0);
    frames(60);
    EXPECT_EQ(camera->transform().position(), start) << "target 0 is not followed";

    click(kChangeCamera);
    EXPECT_EQ(switcher->currentCameraTarget, 1);
    const glm::vec3 goal = targets[1]->transform().position();
    frames(1);
    float firstStep = glm::distance(camera->transform().position(), start);
    EXPECT_GT(firstStep, 0.0f);
    // The way from (0, 1.6, 5) to (3, 2, 3) is about 3.6 long, so the first step must stay under
    // about 0.73.
    EXPECT_LT(firstStep, glm::distance(goal, start) * 0.2f) << "a glide, not a jump";
    // Four seconds at 60 frames a second, long enough for the glide to come within 0.01 of its
    // goal.
    frames(240);
    EXPECT_LT(glm::distance(camera->transform().position(), goal), 0.01f);
    glm::vec3 toSwitcher = glm::normalize(head->transform().position() - camera->transform().position());
    // A dot product of 0.9999 allows a little under one degree between the view direction and the
    // switcher.
    EXPECT_GT(glm::dot(camera->transform().forward(), toSwitcher), 0.9999f);

    // From target 1 the clicks go to 2 and then back to 0, not to the -1 of the start.
    click(kChangeCamera);
    click(kChangeCamera); // past the last target: back to 0
    EXPECT_EQ(switcher->currentCameraTarget, 0);
}

TEST_F(CapSwitcher, WithoutCameraTargetsThereIsNoCameraButtonAndWithoutACameraNothingMoves) {
    // Cleared before the first frame, so the camera button is never drawn, and a click where it
    // would be leaves the number at -1.
    switcher->cameraTargets.clear();
    frames();
    EXPECT_EQ(labels(), std::vector<std::string>{"Change cap"});
    click(kChangeCamera);
    EXPECT_EQ(switcher->currentCameraTarget, -1);

    // The list is filled again after the start and the button works again, so it depends on the
    // list as it is now. Two clicks reach number 1, which would be followed if there were a
    // camera.
    switcher->cameraTargets.push_back(&targets[1]->transform());
    switcher->cameraTargets.push_back(&targets[2]->transform());
    switcher->followCamera = nullptr;
    const glm::vec3 start = camera->transform().position();
    click(kChangeCamera);
    click(kChangeCamera);
    frames(30);
    EXPECT_EQ(switcher->currentCameraTarget, 1);
    EXPECT_EQ(camera->transform().position(), start);
}

} // namespace
