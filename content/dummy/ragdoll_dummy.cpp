#include "content/dummy/ragdoll_dummy.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/tags.h"

namespace content {

using namespace engine;

namespace {

// Sizes and masses of the parts; a limb's length is joint to joint, which is also its capsule's tip
// to tip length.
constexpr float kHeadRadius = 0.12f;
constexpr glm::vec3 kChestSize{0.36f, 0.3f, 0.2f};
constexpr glm::vec3 kPelvisSize{0.3f, 0.2f, 0.2f};
constexpr float kUpperArmRadius = 0.05f, kUpperArmLength = 0.30f;
constexpr float kLowerArmRadius = 0.05f, kLowerArmLength = 0.28f;
constexpr float kUpperLegRadius = 0.07f, kUpperLegLength = 0.40f;
constexpr float kLowerLegRadius = 0.06f, kLowerLegLength = 0.40f;

// Centres, from the pelvis (y = 1.0) up and down; the limbs hang straight.
constexpr float kPelvisY = 1.0f;
constexpr float kChestY = kPelvisY + kPelvisSize.y / 2 + kChestSize.y / 2; // top at 1.4: the pin
constexpr float kNeckY = kChestY + kChestSize.y / 2;
constexpr float kHeadY = kNeckY + 0.01f + kHeadRadius;
constexpr float kShoulderY = kNeckY - 0.02f;
constexpr float kArmX = kChestSize.x / 2 + 0.01f + kUpperArmRadius;
constexpr float kHipY = kPelvisY - kPelvisSize.y / 2;
constexpr float kLegX = 0.09f;

GameObject* part(Engine& engine, GameObject* root, const char* name, glm::vec3 centre, float mass) {
    GameObject* o = engine.createObject(name, root);
    o->setTag(game::tags::body);
    o->transform().setLocalPosition(centre);
    o->addComponent<Rigidbody>()->mass = mass;
    return o;
}

GameObject* limb(Engine& engine, GameObject* root, const char* name, glm::vec3 top, float radius,
                 float length, float mass) {
    GameObject* o = part(engine, root, name, top - glm::vec3(0, length / 2, 0), mass);
    auto* capsule = o->addComponent<CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = length;
    capsule->direction = 1;
    return o;
}

// A ball joint whose twist axis runs along the limb (y) and whose cone is round.
void cone(GameObject* self, GameObject* to, glm::vec3 anchor, float swing, float twist) {
    auto* j = self->addComponent<ConeTwistJoint>();
    j->connectedBody = to->getComponent<Rigidbody>();
    j->anchor = anchor;
    j->axis = {0, 1, 0};
    j->swingAxis = {1, 0, 0};
    j->swingLimit1 = j->swingLimit2 = swing;
    j->twistLimit = twist;
}

void hinge(GameObject* self, GameObject* to, glm::vec3 anchor, glm::vec3 axis, float maxAngle) {
    auto* j = self->addComponent<HingeJoint>();
    j->connectedBody = to->getComponent<Rigidbody>();
    j->anchor = anchor;
    j->axis = axis;
    j->useLimits = true;
    j->minAngle = 0;
    j->maxAngle = maxAngle;
}

GameObject* staticBox(Engine& engine, GameObject* parent, const char* name, glm::vec3 centre,
                      glm::vec3 size) {
    GameObject* o = engine.createObject(name, parent);
    o->transform().setLocalPosition(centre);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

} // namespace

GameObject* buildRagdollDummy(Engine& engine, GameObject* parent, glm::vec3 position) {
    GameObject* root = engine.createObject("Dummy", parent);
    root->transform().setLocalPosition(position);

    GameObject* pelvis = part(engine, root, "Pelvis", {0, kPelvisY, 0}, 6.0f);
    pelvis->addComponent<BoxCollider>()->size = kPelvisSize;
    GameObject* chest = part(engine, root, "Chest", {0, kChestY, 0}, 8.0f);
    chest->addComponent<BoxCollider>()->size = kChestSize;
    GameObject* head = part(engine, root, "Head", {0, kHeadY, 0}, 4.0f);
    head->addComponent<SphereCollider>()->radius = kHeadRadius;

    // The dummy faces +z, so its right hand is on +x (the engine's right).
    struct Side {
        const char* upperArm;
        const char* lowerArm;
        const char* upperLeg;
        const char* lowerLeg;
        float x;
    };
    for (Side s : {Side{"UpperArmL", "LowerArmL", "UpperLegL", "LowerLegL", -1.0f},
                   Side{"UpperArmR", "LowerArmR", "UpperLegR", "LowerLegR", 1.0f}}) {
        glm::vec3 shoulder{s.x * kArmX, kShoulderY, 0};
        glm::vec3 elbow = shoulder - glm::vec3(0, kUpperArmLength, 0);
        GameObject* upperArm =
            limb(engine, root, s.upperArm, shoulder, kUpperArmRadius, kUpperArmLength, 2.0f);
        GameObject* lowerArm = limb(engine, root, s.lowerArm, elbow, kLowerArmRadius, kLowerArmLength, 1.5f);
        glm::vec3 hip{s.x * kLegX, kHipY, 0};
        glm::vec3 knee = hip - glm::vec3(0, kUpperLegLength, 0);
        GameObject* upperLeg = limb(engine, root, s.upperLeg, hip, kUpperLegRadius, kUpperLegLength, 5.0f);
        GameObject* lowerLeg = limb(engine, root, s.lowerLeg, knee, kLowerLegRadius, kLowerLegLength, 3.0f);

        cone(upperArm, chest, {0, kUpperArmLength / 2, 0}, 80, 45);
        // The forearm bends forward only: its turn about -x swings the hand towards +z.
        hinge(lowerArm, upperArm, {0, kLowerArmLength / 2, 0}, {-1, 0, 0}, 145);
        cone(upperLeg, pelvis, {0, kUpperLegLength / 2, 0}, 60, 25);
        // The shin bends backward only: its turn about +x swings the foot towards -z.
        hinge(lowerLeg, upperLeg, {0, kLowerLegLength / 2, 0}, {1, 0, 0}, 140);
    }
    cone(head, chest, {0, kNeckY - kHeadY, 0}, 35, 45);
    cone(pelvis, chest, {0, kPelvisSize.y / 2, 0}, 25, 20);
    chest->addComponent<PinJoint>()->anchor = kDummyPinPoint - glm::vec3(0, kChestY, 0);

    // The stand: a post behind the dummy and an arm that reaches to just behind the chest.
    GameObject* stand = engine.createObject("Stand", root);
    constexpr float postZ = -0.6f, postHeight = 1.5f, armY = kChestY + 0.1f;
    constexpr float armFrom = postZ, armTo = -kChestSize.z / 2 - 0.02f;
    staticBox(engine, stand, "Post", {0, postHeight / 2, postZ}, {0.08f, postHeight, 0.08f});
    staticBox(engine, stand, "Arm", {0, armY, (armFrom + armTo) / 2}, {0.06f, 0.06f, armTo - armFrom});
    return root;
}

} // namespace content
