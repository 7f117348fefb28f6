// Procedural clips: each channel's curve at the moments that define it, and how channels combine on
// top of a rest pose.
#include "engine/animation/procedural_clip.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

// Clips are evaluated here as plain functions of a rest pose and a time in seconds, with no engine
// or object involved. A table of these cases pairs a clip and a moment with the pose worked out by
// hand, and one loop checks them all. Rotation is judged by where it sends +z, so a roll about z
// would go unnoticed; the table has none. Further tests cover a rest pose that is not neutral,
// when clips count as finished, and the ease curves.
struct ChannelCase {
    const char* label;
    ProceduralClip clip;
    double t;
    glm::vec3 position; // expected, from a rest pose at the origin, unrotated, unit scale
    glm::vec3 forward;  // where local +z points
    glm::vec3 scale;
};

// The label names the table row in a failure, since all rows share these lines.
void expectNear(const glm::vec3& a, const glm::vec3& b, const char* what, const char* label) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4f) << label << " " << what << "[" << i << "]";
}

TEST(ProceduralClip, EachChannelFollowsItsCurve) {
    const glm::vec3 ahead(0, 0, 1), one(1.0f), origin(0.0f);
    // Turning +z by an angle about y gives (sin, 0, cos); 17.5° is the 0.875 * 20° left at the
    // shake's crest.
    const float s = std::sin(glm::radians(17.5f)), c = std::cos(glm::radians(17.5f));
    // Some rows worked out: the pulse quarter is halfway up to its peak, 1 + 0.5 * 0.25 = 1.125.
    // The long spin covers 90 * 10001 = 900090°, which is 2500 full turns plus 90°, so it must
    // match the one-second row without losing precision. A bob phase of 0.25 is a quarter cycle,
    // putting time 0 at the crest.
    const ChannelCase cases[] = {
        {"pulse start", ProceduralClip::make("p", 0.25f).scalePulse(1.25f), 0.0, origin, ahead, one},
        {"pulse quarter", ProceduralClip::make("p", 0.25f).scalePulse(1.25f), 0.0625, origin, ahead,
         glm::vec3(1.125f)},
        {"pulse peak", ProceduralClip::make("p", 0.25f).scalePulse(1.25f), 0.125, origin, ahead,
         glm::vec3(1.25f)},
        {"pulse end", ProceduralClip::make("p", 0.25f).scalePulse(1.25f), 0.25, origin, ahead, one},
        {"pulse per axis",
         ProceduralClip::make("p", 1).scalePulse({1, 2, 1}, Ease::Linear),
         0.25,
         origin,
         ahead,
         {1, 1.5f, 1}},
        // 2 Hz about y: a quarter period in, the envelope (1 - u) has 0.875 of 20° left.
        {"shake crest", ProceduralClip::make("h", 1).shake({0, 1, 0}, 20, 2), 0.125, origin, {s, 0, c}, one},
        {"shake node", ProceduralClip::make("h", 1).shake({0, 1, 0}, 20, 2), 0.25, origin, ahead, one},
        {"bob up", ProceduralClip::make("b", 1, true).bob({0, 0.5f, 0}, 1), 0.25, {0, 0.5f, 0}, ahead, one},
        {"bob down",
         ProceduralClip::make("b", 1, true).bob({0, 0.5f, 0}, 1),
         0.75,
         {0, -0.5f, 0},
         ahead,
         one},
        {"bob phase",
         ProceduralClip::make("b", 1, true).bob({0, 0.5f, 0}, 1, 0.25f),
         0.0,
         {0, 0.5f, 0},
         ahead,
         one},
        {"spin", ProceduralClip::make("s", 10, true).spin({0, 1, 0}, 90), 1.0, origin, {1, 0, 0}, one},
        {"spin long run",
         ProceduralClip::make("s", 10, true).spin({0, 1, 0}, 90),
         10001.0,
         origin,
         {1, 0, 0},
         one},
        {"punch out",
         ProceduralClip::make("k", 1).punch({1, 0, 0}, Ease::Linear, 0.5f),
         0.25,
         {0.5f, 0, 0},
         ahead,
         one},
        {"punch peak",
         ProceduralClip::make("k", 1).punch({1, 0, 0}, Ease::Linear, 0.5f),
         0.5,
         {1, 0, 0},
         ahead,
         one},
        {"punch back", ProceduralClip::make("k", 1).punch({1, 0, 0}, Ease::Linear, 0.5f), 1.0, origin, ahead,
         one},
        {"idle", ProceduralClip::idle(), 0.5, origin, ahead, one},
        {"combined",
         ProceduralClip::make("c", 1).scalePulse(2, Ease::Linear).punch({0, 1, 0}, Ease::Linear, 0.5f),
         0.5,
         {0, 1, 0},
         ahead,
         glm::vec3(2)},
    };
    for (const ChannelCase& k : cases) {
        // A default Pose is the neutral rest, so the result is the channel's own contribution.
        Pose pose = k.clip.evaluate(Pose{}, k.t);
        expectNear(pose.position, k.position, "position", k.label);
        expectNear(pose.rotation * glm::vec3(0, 0, 1), k.forward, "forward", k.label);
        expectNear(pose.scale, k.scale, "scale", k.label);
    }
}

TEST(ProceduralClip, ChannelsActRelativeToTheRestPose) {
    Pose rest;
    rest.position = {3, 1, 0};
    rest.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // facing +x
    rest.scale = {2, 2, 2};
    // At 0.5 s the linear pulse is at its peak, the spin has turned 45° and the bob is half a
    // cycle in.
    ProceduralClip clip =
        ProceduralClip::make("c", 1).scalePulse(1.5f, Ease::Linear).spin({1, 0, 0}, 90).bob({0, 1, 0}, 1);
    Pose pose = clip.evaluate(rest, 0.5);
    // Pitching 45° about the object's own x axis tips its forward (+x in the world) downwards.
    glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    // The clip's turn applies in the object's own frame: +z tips to (0, -0.71, 0.71), then the
    // rest rotation carries it to (0.71, -0.71, 0). Applied about the world's x axis instead, it
    // would leave the +x forward unchanged.
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-4f);
    // The pulse multiplies the rest scale: 2 * 1.5 = 3.
    EXPECT_NEAR(pose.scale.x, 3.0f, 1e-5f);
    EXPECT_NEAR(pose.position.y, 1.0f, 1e-5f); // sin(π) = 0: back at the rest height
    EXPECT_FLOAT_EQ(pose.position.x, 3.0f);
}

TEST(ProceduralClip, OnlyOneShotClipsFinish) {
    ProceduralClip once = ProceduralClip::make("o", 0.25f).scalePulse(1.25f);
    EXPECT_FALSE(once.finishedAt(0.2));
    // Fifteen frames of 1/60 s add up to a hair under 0.25 and still count as the end.
    double t = 0;
    for (int i = 0; i < 15; ++i)
        t += 1.0 / 60.0;
    EXPECT_TRUE(once.finishedAt(t));
    ProceduralClip looped = ProceduralClip::make("l", 0.25f, true).bob({0, 1, 0}, 1);
    // A looping clip never finishes, however far past its length the time is.
    EXPECT_FALSE(looped.finishedAt(1000.0));
    // The idle clip counts as finished from the very start.
    EXPECT_TRUE(ProceduralClip::idle().finishedAt(0.0));
}

TEST(ProceduralClip, EasesKeepTheirEnds) {
    for (Ease e : {Ease::Linear, Ease::Smooth, Ease::In, Ease::Out}) {
        EXPECT_FLOAT_EQ(applyEase(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(applyEase(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(applyEase(e, 2.0f), 1.0f); // clamped
    }
    // In starts slowly and Out quickly, so they fall on opposite sides of the midpoint, while
    // Smooth is symmetric and passes through it.
    EXPECT_LT(applyEase(Ease::In, 0.5f), 0.5f);
    EXPECT_GT(applyEase(Ease::Out, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(applyEase(Ease::Smooth, 0.5f), 0.5f);
}

} // namespace
