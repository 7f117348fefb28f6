// The showcase's props and tour in the real game, headless, through the automation a player's script
// uses: the info panels stepped round with their buttons, the turntable's exhibits with the arrow
// keys, the crate slid away and back with D and A, the plane's turn with Z, and the camera turned from
// station to station with its Next Prop button.
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using game_run::fieldsOf;
using game_run::runGame;
using game_run::TempFolder;

// Each call starts the game anew with its own folder, so neither preferences nor the script carry
// over between tests. Of the commands used in this file only find and text give a reply; frames,
// wait, key, click and tap give none. The tests therefore index replies by counting finds and
// texts, and adding one to a script shifts all the indices after it.
game_run::GameRun runShowcase(const std::string& script) {
    TempFolder folder;
    const std::string path = (folder.dir / "script.txt").string();
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the script before
    // the game opens it.
    std::ofstream(path) << script;
    return runGame("--scene showcase --prefs " + folder.store() + " --script " + path);
}

bool shown(const nlohmann::json& reply) {
    return reply["activeInHierarchy"].get<bool>();
}

// An object's local rotation from its dump, stored x, y, z, w.
glm::quat localRotation(const nlohmann::json& reply) {
    const auto r = fieldsOf(reply, "Transform")["localRotation"];
    // The quaternion's constructor takes w first while the dump stores it last, so r[3] leads.
    return glm::quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
}

glm::vec3 position(const nlohmann::json& reply) {
    const auto& p = reply["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Replies 0 and 1 show the opening state, 2 to 4 the state after PrevPanel (panel 0 to 2), 5 to 8
// the state after two NextPanel clicks (2 to 0 to 1).
TEST(ShowcasePropsScenario, TheInfoPanelsStepRoundWithTheirButtonsFromEitherEnd) {
    // One panel per station; back from the first is the last.
    const auto run =
        runShowcase("frames 2\nfind panels0\nfind panels2\n"
                    "click PrevPanel\nfind panels0\nfind panels2\ntext panels2/Title/Text\n"
                    "click NextPanel\nclick NextPanel\nfind panels0\nfind panels1\nfind panels2\n"
                    "text panels1/Title/Text\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 9u);
    EXPECT_TRUE(shown(run.replies[0])) << "the first panel when the scene opens";
    EXPECT_FALSE(shown(run.replies[1]));
    EXPECT_FALSE(shown(run.replies[2]));
    EXPECT_TRUE(shown(run.replies[3])) << "PrevPanel from the first shows the last";
    EXPECT_EQ(run.replies[4]["text"], "Moving props");
    EXPECT_FALSE(shown(run.replies[5]));
    EXPECT_TRUE(shown(run.replies[6])) << "round past the end to the second";
    EXPECT_FALSE(shown(run.replies[7]));
    EXPECT_EQ(run.replies[8]["text"], "Dressed character");
}

// Replies 0 and 1 follow the right press, 2 and 3 the two left presses, 4 and 5 the next right, 6
// the D. The first left only undoes the right, so it is the second that wraps round to the Globe.
TEST(ShowcasePropsScenario, TheArrowKeysStepTheTurntableRoundItsExhibits) {
    // A key is down for a frame and up the next: two frames a press.
    const auto run = runShowcase("frames 2\nkey right\nframes 2\nfind DeskFan\nfind SpinningTop\n"
                                 "key left\nframes 2\nkey left\nframes 2\nfind DeskFan\nfind Globe\n"
                                 "key right\nframes 2\nfind DeskFan\nfind Globe\n"
                                 "key d\nframes 2\nfind SpinningTop\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    EXPECT_FALSE(shown(run.replies[0]));
    EXPECT_TRUE(shown(run.replies[1])) << "right: the next";
    EXPECT_FALSE(shown(run.replies[2]));
    EXPECT_TRUE(shown(run.replies[3])) << "left from the first: the last";
    EXPECT_TRUE(shown(run.replies[4])) << "right from the last: the first";
    EXPECT_FALSE(shown(run.replies[5]));
    // The DeskFan is showing when D is pressed, so a turntable that also listened to D would have
    // brought up the SpinningTop.
    EXPECT_FALSE(shown(run.replies[6])) << "D is the crate's, not the turntable's";
}

// Replies 0 to 3 are the crate at home, 10 frames and 30 frames after D, and 30 frames after A; 4
// to 6 are the plane before Z, 180 frames after it and 380 frames after it.
TEST(ShowcasePropsScenario, DAndASlideTheCrateTwentyMetresAwayAndBackAndZTurnsThePlaneRound) {
    const auto run =
        runShowcase("frames 2\nfind Crate\nkey d\nframes 10\nfind Crate\nframes 20\nfind Crate\n"
                    "key a\nframes 30\nfind Crate\n"
                    "find ToyPlane\nkey z\nframes 180\nfind ToyPlane\nframes 200\nfind ToyPlane\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    const glm::vec3 home = position(run.replies[0]);
    EXPECT_NEAR(position(run.replies[1]).x, home.x + 10, 1e-3f) << "a metre a frame";
    // Thirty frames have passed since D, yet the crate is 20 m out and not 30: the slide ends by
    // itself.
    EXPECT_NEAR(position(run.replies[2]).x, home.x + 20, 1e-3f);
    EXPECT_NEAR(position(run.replies[3]).x, home.x, 1e-3f) << "and back";
    EXPECT_NEAR(position(run.replies[3]).z, home.z, 1e-4f);

    const glm::quat before = localRotation(run.replies[4]);
    const glm::quat half = localRotation(run.replies[5]);
    const glm::quat after = localRotation(run.replies[6]);
    // The angle of the rotation that leads from a to b, from 0 to 180 degrees. Taking the absolute
    // value of w makes q and -q, which are the same rotation, give the same answer. The arctangent
    // stays accurate at small angles, where an arccosine of w near 1 would not: for 1 degree the
    // vector part is about 0.0087 and w about 0.99996.
    const auto degreesBetween = [](glm::quat a, glm::quat b) {
        const glm::quat r = glm::inverse(a) * b;
        return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(r.x, r.y, r.z)), std::abs(r.w)));
    };
    EXPECT_NEAR(degreesBetween(before, half), 180.0f, 0.1f) << "half way round after 180 frames";
    // A degree a frame for all 380 frames would leave the plane 20 degrees from its start, so a
    // difference of 1 shows that the turn has ended by then.
    EXPECT_NEAR(degreesBetween(before, after), 1.0f, 0.05f) << "round once and a degree";
}

// Replies 0 and 2 are the blades six frames apart, 1 and 3 the bob six frames and half a second
// apart, and 4 the pendulum's root, from which the pivot is worked out.
TEST(ShowcasePropsScenario, TheFanAndThePendulumMoveOnTheirOwn) {
    const auto run = runShowcase("frames 2\nfind DeskFan/Head/Blades\nfind Pendulum/Bob\nframes 6\n"
                                 "find DeskFan/Head/Blades\nwait 0.5\nfind Pendulum/Bob\nfind Pendulum\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 5u);
    // With the inverse on the left the difference is expressed in the blades' own frame, so its
    // axis can be compared with their local z below. Six frames at 5 degrees make the 30 expected.
    const glm::quat turned = glm::inverse(localRotation(run.replies[0])) * localRotation(run.replies[2]);
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 0.01f) << "5 degrees a frame";
    // The absolute value accepts a spin in either direction.
    EXPECT_NEAR(std::abs(glm::normalize(glm::axis(turned)).z), 1.0f, 1e-4f) << "about the blades' own axis";

    // The bob swings on its rod, 0.95 m under the beam's pivot.
    const glm::vec3 pivot = position(run.replies[4]) + glm::vec3(0, 1.48f, 0);
    const glm::vec3 a = position(run.replies[1]), b = position(run.replies[3]);
    EXPECT_GT(glm::distance(a, b), 0.1f) << "it swings";
    // Both samples must lie at the rod's length from the pivot, so the bob moves on a circle and
    // does not merely shift sideways.
    EXPECT_NEAR(glm::distance(a, pivot), 0.95f, 0.01f);
    EXPECT_NEAR(glm::distance(b, pivot), 0.95f, 0.01f);
    EXPECT_NEAR(b.z, pivot.z, 0.01f) << "in the plane facing the camera";
}

// Reply 0 is the camera at the start, 1 to 3 are the points it should look at, and 4 to 6 are the
// camera after each of the three presses.
TEST(ShowcasePropsScenario, NextPropTurnsTheCameraToEachStationInTurnAndBack) {
    // The button, where the scene draws it (170, 70, 150 × 30), clear of the cap switcher's.
    std::string script =
        "frames 2\nfind Main Camera\nfind LookObjects0\nfind LookObjects1\nfind LookObjects2\n";
    // The tap lands in the button's middle (170 + 75, 70 + 15). The wait lets the turn finish
    // before the camera is dumped, since its direction is compared to within half a degree.
    for (int i = 0; i < 3; ++i)
        script += "tap 245 85\nwait 3\nfind Main Camera\n";
    const auto run = runShowcase(script);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.replies.size(), 7u);
    const glm::vec3 eye = position(run.replies[0]);
    const std::vector<glm::vec3> points{position(run.replies[1]), position(run.replies[2]),
                                        position(run.replies[3])};
    // Degrees between the camera's local +z and the line from the eye to the point. Rounding can
    // push the dot product of two unit vectors just past 1, where acos gives NaN and the
    // comparison would fail, hence the clamp.
    const auto offBy = [&](const nlohmann::json& camera, glm::vec3 point) {
        const glm::vec3 forward = localRotation(camera) * glm::vec3(0, 0, 1);
        return glm::degrees(
            std::acos(std::clamp(glm::dot(forward, glm::normalize(point - eye)), -1.0f, 1.0f)));
    };
    EXPECT_LT(offBy(run.replies[0], points[0]), 0.5f) << "on the hats when the scene opens";
    // The station after each press: the camera opens on 0, and the third press wraps back to it.
    const int expected[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& camera = run.replies[size_t(4 + i)];
        EXPECT_EQ(fieldsOf(camera, "SwapCamE")["CamNum"], expected[i]);
        EXPECT_LT(offBy(camera, points[size_t(expected[i])]), 0.5f);
        // An exact comparison, with no tolerance: the position must not change in the least.
        EXPECT_EQ(position(camera), eye) << "it only turns";
    }
}

} // namespace

namespace {

// Whatever station the camera shows, a press anywhere on Next Prop is the button's alone: no 3D button
// of the stations lies behind it to take the same press.
TEST(ShowcasePropsScenario, APressOnNextPropPressesNothingBehindItInAnyStationsView) {
    // The button's middle and four points 2 pixels inside its corners: it spans 170 to 320 across
    // and 70 to 100 down.
    const char* corners[] = {"172 72", "245 85", "318 98", "172 98", "318 72"};
    for (int view = 0; view < 3; ++view) {
        std::string script = "frames 2\n";
        // Brings the camera to the station under test, and lets it come to rest there, before the
        // first dump of the dummy.
        for (int i = 0; i < view; ++i)
            script += "tap 245 85\nwait 3\n";
        script += "find ShowcaseDummy\n";
        for (const char* at : corners)
            script += std::string("tap ") + at + "\nframes 2\n";
        script += "find ShowcaseDummy\nfind Main Camera\n";
        SCOPED_TRACE(view);
        const auto run = runShowcase(script);
        ASSERT_EQ(run.status, 0);
        // The dummy before and after the five presses, then the camera.
        ASSERT_EQ(run.replies.size(), 3u);
        const auto before = fieldsOf(run.replies[0], "DummyScript");
        const auto after = fieldsOf(run.replies[1], "DummyScript");
        ASSERT_FALSE(before.is_null());
        EXPECT_EQ(after["numPose"], before["numPose"]);
        EXPECT_EQ(after["numHat"], before["numHat"]);
        // It took view presses to get here and five more followed, so from view 1 the camera ends
        // at (1 + 5) % 3 = 0. This also proves that the taps reached the button: with one missed
        // it would stand at 2, and the unchanged dummy would say little.
        EXPECT_EQ(fieldsOf(run.replies[2], "SwapCamE")["CamNum"], (view + 5) % 3)
            << "five presses, five steps";
    }
}

} // namespace
