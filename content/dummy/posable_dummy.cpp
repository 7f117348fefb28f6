#include "content/dummy/posable_dummy.h"

#include "content/dummy/dummy_look.h"
#include "content/models/model_builder.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose_rig.h"
#include "engine/core/engine.h"

#include <string>

namespace content {

using namespace engine;

namespace {

// Measures of the figure (metres), from the floor up; the dummy faces +z, its left hand on -x.
constexpr float kHipsY = 0.95f;   // the hips joint, in the middle of the pelvis
constexpr float kSpineUp = 0.08f; // spine joint above the hips
constexpr float kChestHeight = 0.46f;
constexpr float kNeckUp = 0.5f; // head joint above the spine joint
constexpr float kHeadRadius = 0.12f;
constexpr float kShoulderX = 0.23f, kShoulderUp = 0.43f;
constexpr float kUpperArm = 0.30f, kLowerArm = 0.28f;
constexpr float kLegX = 0.09f, kLegDown = 0.06f;
constexpr float kThigh = 0.42f, kShin = 0.44f;

const PartLook& canvas() {
    static const PartLook look{hexColor(0xD9B98A), 0.12f, 12.0f, {}, true};
    return look;
}
const PartLook& seams() {
    static const PartLook look{hexColor(0xB8946A), 0.12f, 12.0f, {}, true};
    return look;
}

GameObject* joint(Engine& engine, GameObject* parent, const std::string& name, glm::vec3 at) {
    GameObject* j = engine.createObject(name, parent);
    j->transform().setLocalPosition(at);
    return j;
}

// A limb segment hanging down from its joint: a capsule of that length and width.
void segment(Engine& engine, GameObject* j, float length, float width) {
    addPrimitive(engine, j, "look", PrimitiveShape::Capsule, {0, -length * 0.5f, 0}, {0, 0, 0},
                 {width, length * 0.5f, width}, canvas());
}

void addPoses(PoseRig& rig) {
    // Angles from rest: about x a positive turn swings a hanging limb back (-z) and leans the spine
    // forward; about z a positive turn swings a hanging limb towards +x (the dummy's right).
    rig.addPose({"pose1", // arms up, cheering
                 {{"ShoulderL", {0, 0, -155}},
                  {"ShoulderR", {0, 0, 155}},
                  {"ElbowL", {0, 0, -15}},
                  {"ElbowR", {0, 0, 15}},
                  {"Head", {-15, 0, 0}}}});
    rig.addPose({"pose2", // hands on hips
                 {{"ShoulderL", {10, 0, -50}},
                  {"ShoulderR", {10, 0, 50}},
                  {"ElbowL", {0, 0, 95}},
                  {"ElbowR", {0, 0, -95}},
                  {"HipL", {0, 0, -6}},
                  {"HipR", {0, 0, 6}}}});
    rig.addPose({"pose3", // waving
                 {{"ShoulderR", {0, 0, 105}},
                  {"ElbowR", {0, 0, 65}},
                  {"ShoulderL", {0, 0, -6}},
                  {"Head", {0, 0, 10}},
                  {"Spine", {0, 0, -4}}}});
    // Sitting on the floor, legs out in a V (a turn about y after the swing forward), leaning on its hands.
    rig.addPose({"pose4",
                 {{"Hips", {0, 0, 0}, {0, -0.8f, 0}},
                  {"Spine", {-18, 0, 0}},
                  {"HipL", {-90, -28, 0}},
                  {"HipR", {-90, 28, 0}},
                  {"ShoulderL", {40, 0, -18}},
                  {"ShoulderR", {40, 0, 18}},
                  {"Head", {10, 0, 0}}}});
    rig.addPose({"pose5", // a deep bow
                 {{"Spine", {50, 0, 0}},
                  {"Head", {15, 0, 0}},
                  {"ShoulderL", {-35, 0, -4}},
                  {"ShoulderR", {-35, 0, 4}},
                  {"HipL", {-8, 0, 0}},
                  {"HipR", {-8, 0, 0}}}});
    rig.addPose({"pose6", // running
                 {{"Hips", {0, 0, 0}, {0, -0.05f, 0}},
                  {"Spine", {12, 0, 0}},
                  {"HipL", {-45, 0, 0}},
                  {"KneeL", {35, 0, 0}},
                  {"HipR", {30, 0, 0}},
                  {"KneeR", {80, 0, 0}},
                  {"ShoulderL", {40, 0, -6}},
                  {"ElbowL", {-75, 0, 0}},
                  {"ShoulderR", {-45, 0, 6}},
                  {"ElbowR", {-85, 0, 0}}}});
    rig.addPose({"pose7", // flexing both arms
                 {{"ShoulderL", {0, 0, -90}},
                  {"ShoulderR", {0, 0, 90}},
                  {"ElbowL", {0, 0, -95}},
                  {"ElbowR", {0, 0, 95}},
                  {"HipL", {0, 0, -12}},
                  {"HipR", {0, 0, 12}},
                  {"Hips", {0, 0, 0}, {0, -0.03f, 0}}}});
    // A side kick, fists up; low enough that the foot stays clear of the variants' stand.
    rig.addPose({"pose8",
                 {{"HipR", {0, 0, 62}},
                  {"KneeR", {0, 0, -12}},
                  {"Spine", {0, 0, -18}},
                  {"Head", {0, 0, 12}},
                  {"ShoulderL", {-50, 0, -25}},
                  {"ElbowL", {-110, 0, 0}},
                  {"ShoulderR", {-50, 0, 25}},
                  {"ElbowR", {-110, 0, 0}}}});
}

} // namespace

GameObject* buildPosableDummy(Engine& engine, GameObject* parent) {
    GameObject* root = engine.createObject("ShowcaseDummy", parent);

    GameObject* hips = joint(engine, root, "Hips", {0, kHipsY, 0});
    addPrimitive(engine, hips, "look", PrimitiveShape::Box, {0, 0, 0}, {0, 0, 0}, {0.3f, 0.18f, 0.18f},
                 canvas());
    GameObject* spine = joint(engine, hips, "Spine", {0, kSpineUp, 0});
    addPrimitive(engine, spine, "look", PrimitiveShape::Box, {0, kChestHeight * 0.5f, 0}, {0, 0, 0},
                 {0.36f, kChestHeight, 0.2f}, canvas());
    addPrimitive(engine, spine, "Belt", PrimitiveShape::Box, {0, 0.02f, 0}, {0, 0, 0}, {0.37f, 0.04f, 0.21f},
                 seams());
    GameObject* head = joint(engine, spine, "Head", {0, kNeckUp, 0});
    addPrimitive(engine, head, "Neck", PrimitiveShape::Cylinder, {0, 0.0f, 0}, {0, 0, 0},
                 {0.09f, 0.08f, 0.09f}, canvas());
    GameObject* skull = joint(engine, head, "Skull", {0, kHeadRadius, 0});
    addPrimitive(engine, skull, "look", PrimitiveShape::Sphere, {0, 0, 0}, {0, 0, 0},
                 glm::vec3(kHeadRadius * 2.0f), canvas());
    addDummyFace(engine, *skull);
    joint(engine, skull, "targetHat",
          {0, kPosableDummyHatPoint.y - kHipsY - kSpineUp - kNeckUp - kHeadRadius, 0});

    for (float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "L" : "R";
        GameObject* shoulder = joint(engine, spine, "Shoulder" + s, {side * kShoulderX, kShoulderUp, 0});
        segment(engine, shoulder, kUpperArm, 0.1f);
        GameObject* elbow = joint(engine, shoulder, "Elbow" + s, {0, -kUpperArm, 0});
        segment(engine, elbow, kLowerArm, 0.085f);
        addPrimitive(engine, elbow, "Hand", PrimitiveShape::Sphere, {0, -kLowerArm - 0.03f, 0}, {0, 0, 0},
                     {0.1f, 0.11f, 0.08f}, canvas());

        GameObject* hip = joint(engine, hips, "Hip" + s, {side * kLegX, -kLegDown, 0});
        segment(engine, hip, kThigh, 0.14f);
        GameObject* knee = joint(engine, hip, "Knee" + s, {0, -kThigh, 0});
        segment(engine, knee, kShin - 0.04f, 0.11f);
        addPrimitive(engine, knee, "Foot", PrimitiveShape::Box, {0, -kShin + 0.01f, 0.05f}, {0, 0, 0},
                     {0.1f, 0.06f, 0.21f}, seams());
    }

    auto* animator = root->addComponent<Animator>();
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "pose" + std::to_string(n);
        animator->addState({name, "", name, ProceduralClip::idle(name), ""});
    }
    addPoses(*root->addComponent<PoseRig>());
    return root;
}

} // namespace content
