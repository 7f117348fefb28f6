/*
 * Makes a humanoid in code: a bone layout, skinned meshes strung as tubes between those bones, a
 * looping walk, and templates for garments and caps. Bone names tie these together, since the
 * tubes, the walk's tracks and the scene objects all use them, so a renamed bone has to change in
 * each place. buildCharacter turns the layout into a tree of objects and hangs the body mesh on
 * it. The body, shirt and trousers are meshed on first use and kept in statics with their coarse
 * cuts, so later calls reuse the geometry.
 */
#include "content/models/character_model.h"

#include "content/models/model_builder.h"
#include "content/models/skin_builder.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/render/skinned_mesh_renderer.h"

#include <array>
#include <memory>

namespace content {

using namespace engine;

namespace {

const glm::vec3 kSkin = hexColor(0xE0AC86);
const glm::vec3 kShirt = hexColor(0x2F6DB5);
const glm::vec3 kTrousers = hexColor(0x3D3A36);
const glm::vec3 kCoat = hexColor(0x7A4E2D);

// Index 0 is the left and 1 the right, the order sideSign expects. The strings are also the
// prefixes of the bone names.
const std::array<const char*, 2> kSides = {"Left", "Right"};
float sideSign(int side) {
    return side == 0 ? -1.0f : 1.0f;
} // facing +z, the left is at −x

SkeletonLayout makeSkeleton() {
    SkeletonLayout s;
    s.add("Hips", "", {0, 0.95f, 0});
    s.add("Spine", "Hips", {0, 0.10f, 0});
    s.add("Spine1", "Spine", {0, 0.13f, 0});
    s.add("Spine2", "Spine1", {0, 0.13f, 0});
    s.add("Neck", "Spine2", {0, 0.16f, 0});
    s.add("Head", "Neck", {0, 0.09f, 0});
    s.add("HeadTop_End", "Head", {0, 0.21f, 0});
    for (int side = 0; side < 2; ++side) {
        std::string p = kSides[size_t(side)];
        float x = sideSign(side);
        // The x values are written for the right and mirrored by the sign. Along the arm they add
        // up to 0.04 + 0.14 + 0.03 + 0.01, so the hands hang 0.22 out from the middle.
        s.add(p + "Shoulder", "Spine2", {x * 0.04f, 0.11f, 0});
        s.add(p + "Arm", p + "Shoulder", {x * 0.14f, -0.02f, 0});
        s.add(p + "ForeArm", p + "Arm", {x * 0.03f, -0.27f, 0});
        s.add(p + "Hand", p + "ForeArm", {x * 0.01f, -0.25f, 0});
        // The hand hangs with its palm to the thigh: the fingers stand in a row from front to back.
        struct Finger {
            const char* name;
            glm::vec3 base;
            float length;
        };
        const Finger fingers[] = {{"Thumb", {x * 0.012f, -0.03f, 0.035f}, 0.028f},
                                  {"Index", {x * 0.01f, -0.09f, 0.022f}, 0.03f},
                                  {"Middle", {x * 0.012f, -0.095f, 0.004f}, 0.033f},
                                  {"Ring", {x * 0.01f, -0.09f, -0.013f}, 0.03f},
                                  {"Pinky", {x * 0.006f, -0.082f, -0.028f}, 0.024f}};
        for (const Finger& f : fingers) {
            std::string n = p + "Hand" + f.name;
            // Three joints in a chain, the second step 0.8 of the first: the index finger drops
            // 0.03, then 0.024. Only the thumb's name starts with T, and its joints also lean
            // forwards.
            s.add(n + "1", p + "Hand", f.base);
            s.add(n + "2", n + "1", {0, -f.length, f.name[0] == 'T' ? 0.012f : 0.0f});
            s.add(n + "3", n + "2", {0, -f.length * 0.8f, f.name[0] == 'T' ? 0.006f : 0.0f});
        }
        s.add(p + "UpLeg", "Hips", {x * 0.09f, -0.04f, 0});
        s.add(p + "Leg", p + "UpLeg", {0, -0.42f, 0});
        s.add(p + "Foot", p + "Leg", {0, -0.40f, -0.01f});
        s.add(p + "ToeBase", p + "Foot", {0, -0.05f, 0.12f});
        s.add(p + "Toe_End", p + "ToeBase", {0, 0, 0.07f});
    }
    return s;
}

// Fills in the values nearly all tubes need; the blend, extension, side and ring settings keep
// BoneTube's defaults until a caller changes them.
BoneTube tube(std::string bone, std::string to, float r0, float r1, glm::vec2 squash = {1, 1}) {
    BoneTube t;
    t.bone = std::move(bone);
    t.to = std::move(to);
    t.fromRadius = r0;
    t.toRadius = r1;
    t.squash = squash;
    return t;
}

// The torso from the pelvis to the neck, `grow` wider for a garment over it.
void torso(SkinBuilder& b, float grow, bool toNeck) {
    // The trunk starts here, with no tube before it to blend with. Its 0.04 extension matches how
    // far the thigh joints sit below the hips.
    BoneTube pelvis = tube("Hips", "Spine", 0.13f + grow, 0.13f + grow, {1.15f, 0.8f});
    pelvis.blendFrom = false;
    pelvis.extendFrom = 0.04f;
    b.tube(pelvis);
    // Each trunk tube starts with the radius the last one ended on (0.13, 0.135, 0.15), so the
    // surface has no step at the joints. Change such radii in pairs.
    b.tube(tube("Spine", "Spine1", 0.13f + grow, 0.135f + grow, {1.15f, 0.8f}));
    b.tube(tube("Spine1", "Spine2", 0.135f + grow, 0.15f + grow, {1.15f, 0.78f}));
    // The body carries on into a neck tube and blends into it; the shirt ends here, so it passes
    // false.
    BoneTube chest = tube("Spine2", "Neck", 0.15f + grow, 0.075f + grow, {1.2f, 0.75f});
    chest.blendTo = toNeck;
    b.tube(chest);
}

// Below this size on screen (the bounding sphere across, in pixels) a skin is drawn in its coarse
// cut, which also casts every shadow.
constexpr float kCoarseBelowPixels = 100.0f;

// The mesh with its coarse cut as a detail.
template <class Build> std::shared_ptr<SkinnedMesh> withCoarseCut(Build build) {
    // The builder runs twice, so it must give both cuts from its flag alone. The coarse mesh hangs
    // on the fine one, and callers hold just the fine one.
    std::shared_ptr<SkinnedMesh> fine = build(false);
    fine->details.push_back({kCoarseBelowPixels, build(true)});
    return fine;
}

std::shared_ptr<SkinnedMesh> buildBody(bool coarse) {
    const SkeletonLayout& s = characterSkeleton();
    SkinBuilder b(s);
    b.setCoarse(coarse);
    // buildCharacter gives the renderer all the bones in layout order, so both cuts take the whole
    // skeleton, even though the coarse one has no finger tubes.
    b.useWholeSkeleton();
    torso(b, 0.0f, true);
    b.tube(tube("Neck", "Head", 0.05f, 0.05f));
    // The head bone is 0.21 long; taking 0.1 off leaves 0.11 of straight tube, and the cap's three
    // rings round off the skull above it.
    BoneTube head = tube("Head", "HeadTop_End", 0.095f, 0.095f, {0.95f, 1.05f});
    head.extendTo = -0.1f;
    head.blendTo = false;
    head.sides = 14;
    head.capRings = 3;
    b.tube(head);
    for (const char* p : kSides) {
        std::string side = p;
        b.tube(tube(side + "Shoulder", side + "Arm", 0.055f, 0.05f));
        b.tube(tube(side + "Arm", side + "ForeArm", 0.05f, 0.04f));
        b.tube(tube(side + "ForeArm", side + "Hand", 0.04f, 0.03f));
        // Thin from side to side and deep from front to back, as the fingers stand in a row along
        // z: 0.034 * 1.15 gives about 0.039 each way, enough to take in the finger bases, which
        // run from 0.035 to -0.028. The coarse cut's 0.06 is about the distance from the middle
        // finger's first joint to its third (0.033 + 0.026).
        BoneTube palm = tube(side + "Hand", side + "HandMiddle1", 0.034f, 0.034f, {0.45f, 1.15f});
        palm.blendTo = false;
        if (coarse) palm.extendTo = 0.06f; // a mitten: no fingers at this size
        b.tube(palm);
        for (const char* f : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) {
            if (coarse) break;
            std::string n = side + "Hand" + f;
            for (int k = 1; k <= 3; ++k) {
                // Joints 1 and 2 reach to the next joint; joint 3 has no bone after it, so its end
                // name is empty.
                BoneTube bone =
                    tube(n + std::to_string(k), k < 3 ? n + std::to_string(k + 1) : "", 0.0095f, 0.0085f);
                // A body has 30 of these tubes, so any side or ring added here is paid for 30
                // times.
                bone.sides = 5;
                bone.rings = 1;
                bone.capRings = 1;
                if (k == 1) bone.blendFrom = false; // the palm is stiff; knuckles bend on their own
                b.tube(bone);
            }
        }
        b.tube(tube(side + "UpLeg", side + "Leg", 0.075f, 0.055f));
        b.tube(tube(side + "Leg", side + "Foot", 0.052f, 0.038f));
        b.tube(tube(side + "Foot", side + "ToeBase", 0.04f, 0.036f, {1.1f, 0.75f}));
        b.tube(tube(side + "ToeBase", side + "Toe_End", 0.034f, 0.026f, {1.2f, 0.7f}));
    }
    return b.build(coarse ? "character body (coarse)" : "character body");
}

// Follows the same bones as the body with larger radii, such as 0.062 against 0.05 at the upper
// arm. A garment radius below the body's would let the skin show through.
std::shared_ptr<SkinnedMesh> buildShirt(bool coarse) {
    SkinBuilder b(characterSkeleton());
    b.setCoarse(coarse);
    torso(b, 0.014f, false);
    for (const char* p : kSides) {
        std::string side = p;
        b.tube(tube(side + "Shoulder", side + "Arm", 0.066f, 0.062f));
        BoneTube sleeve = tube(side + "Arm", side + "ForeArm", 0.062f, 0.054f);
        // The upper arm is about 0.27 long, so the sleeve ends some 0.19 down it, clear of the
        // elbow. With no tube after it, its end does not blend.
        sleeve.extendTo = -0.08f; // short sleeves
        sleeve.blendTo = false;
        b.tube(sleeve);
    }
    return b.build(coarse ? "shirt (coarse)" : "shirt");
}

std::shared_ptr<SkinnedMesh> buildTrousers(bool coarse) {
    SkinBuilder b(characterSkeleton());
    b.setCoarse(coarse);
    // 0.142 lies between the body's 0.13 and the shirt's 0.144 at the hips, so the shirt hangs
    // over the waistband. Keep that order when changing any of the three.
    BoneTube waist = tube("Hips", "Spine", 0.142f, 0.14f, {1.15f, 0.8f});
    waist.blendFrom = false;
    waist.extendFrom = 0.04f;
    waist.extendTo = -0.06f;
    waist.blendTo = false;
    b.tube(waist);
    for (const char* p : kSides) {
        std::string side = p;
        b.tube(tube(side + "UpLeg", side + "Leg", 0.086f, 0.066f));
        BoneTube shin = tube(side + "Leg", side + "Foot", 0.063f, 0.05f);
        // Stops 0.06 above the ankle joint, leaving the foot to the body mesh.
        shin.extendTo = -0.06f;
        shin.blendTo = false;
        b.tube(shin);
    }
    return b.build(coarse ? "trousers (coarse)" : "trousers");
}

// A garment template: a root holding one skinned piece, as clothing models come.
GameObject* garment(Engine& engine, const char* name, std::shared_ptr<SkinnedMesh> mesh, glm::vec3 color) {
    // The renderer gets a mesh and a look but no bones, unlike the body in buildCharacter: a
    // template belongs to no character yet, and the mesh knows its bones by name.
    GameObject* root = engine.createTemplateRoot(name);
    GameObject* piece = engine.createObject(std::string(name) + "Mesh", root);
    auto* r = piece->addComponent<SkinnedMeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.baseColor = glm::vec4(color, 1.0f);
    r->material.specular = 0.08f;
    return root;
}

SkeletonClip walkCycle() {
    // One stride a second; phases in cycles. Positive turns about x swing a hanging limb back.
    auto swing = [](float amount, float phase, float offset = 0.0f, glm::vec3 axis = {1, 0, 0}) {
        return ProceduralClip::make("", 0).swing(axis, amount, 1.0f, phase, offset);
    };
    // The clip lasts one second and the tracks run at one or two whole cycles a second, so the end
    // meets the start without a jump.
    SkeletonClip walk = SkeletonClip::make("walk", 1.0f, true);
    // The hips rise twice a stride, once for each step, and turn 5 about the vertical. The chest
    // turns 6 half a cycle apart, which cancels the hips' turn and keeps the shoulders nearly
    // square.
    walk.track("Hips",
               ProceduralClip::make("", 0).bob({0, 0.022f, 0}, 2.0f, 0.25f).swing({0, 1, 0}, 5, 1.0f));
    walk.track("Spine1", swing(6, 0.5f, 0, {0, 1, 0}));
    walk.track("Neck", swing(3, 0.0f, 0, {0, 1, 0}));
    for (int side = 0; side < 2; ++side) {
        std::string p = kSides[size_t(side)];
        // Half a cycle between the legs makes them alternate. The arms add another half, so each
        // swings against the leg on its own side.
        float phase = side == 0 ? 0.0f : 0.5f;
        // The offset is the middle of the swing: the thigh goes from 20 back to 28 forward. The
        // knee's 24 around 26 runs from 2 to 50, so it does not bend the wrong way.
        walk.track(p + "UpLeg", swing(24, phase, -4));
        // The knee bends most while its leg swings through, straight as the heel lands.
        walk.track(p + "Leg", swing(24, phase + 0.75f, 26));
        walk.track(p + "Foot", swing(12, phase + 0.5f, -4));
        walk.track(p + "Arm", swing(18, phase + 0.5f, 0));
        // 10 around -18 keeps the elbow bent forwards, between 8 and 28.
        walk.track(p + "ForeArm", swing(10, phase + 0.5f, -18));
        // Loosely curled fingers.
        for (const char* f : {"Index", "Middle", "Ring", "Pinky"})
            for (int k = 1; k <= 3; ++k)
                walk.track(p + "Hand" + f + std::to_string(k), swing(4, phase, -22, {0, 0, sideSign(side)}));
    }
    return walk;
}

} // namespace

// Built on the first call and kept for the rest of the program, so the reference may be held.
// Meshes and characters share this one layout, which keeps their bone indices in step.
const SkeletonLayout& characterSkeleton() {
    static const SkeletonLayout skeleton = makeSkeleton();
    return skeleton;
}

CharacterParts buildCharacter(Engine& engine, const std::string& name, glm::vec3 position, float yawDegrees,
                              bool walks) {
    // One body mesh for every character, so that a crowd draws in one instanced call.
    static const std::shared_ptr<SkinnedMesh> body = withCoarseCut(buildBody);
    const SkeletonLayout& s = characterSkeleton();
    CharacterParts parts;
    parts.root = engine.createObject(name);
    parts.root->transform().setPosition(position);
    parts.root->transform().setEulerAngles({0, yawDegrees, 0});
    std::vector<GameObject*> bones;
    // The new objects get the same indices as the layout's bones, which the parent lookup here and
    // the search for the head below rely on. A parent that came after its child would not be in
    // the list yet. A negative parent marks the top bone, which goes under the root.
    for (const SkeletonLayout::Bone& bone : s.bones) {
        GameObject* parent = bone.parent >= 0 ? bones[size_t(bone.parent)] : parts.root;
        GameObject* o = engine.createObject(bone.name, parent);
        o->transform().setLocalPosition(bone.offset);
        bones.push_back(o);
    }
    GameObject* skin = engine.createObject("Body", parts.root);
    parts.body = skin->addComponent<SkinnedMeshRenderer>();
    parts.body->mesh = body;
    parts.body->material.baseColor = glm::vec4(kSkin, 1.0f);
    parts.body->material.specular = 0.12f;
    // The first bone added is the hips, the top of the tree.
    parts.body->rootBone = &bones.front()->transform();
    // The order must stay that of the layout, as the skin refers to its bones by position in this
    // list.
    for (GameObject* b : bones)
        parts.body->bones.push_back(&b->transform());

    parts.head = bones[size_t(s.index("Head"))];
    // At this spot the head's surface lies about 0.092 forward. An eye 0.022 across, centred at
    // 0.083, is mostly sunk in and just shows at the front.
    PartLook eye{.color = hexColor(0x2A211C), .specular = 0.6f, .shininess = 64.0f, .castShadows = false};
    for (float x : {-0.034f, 0.034f})
        addPrimitive(engine, parts.head, x < 0 ? "LeftEye" : "RightEye", PrimitiveShape::Sphere,
                     {x, 0.1f, 0.083f}, {0, 0, 0}, glm::vec3(0.022f), eye);
    // Cap templates have their origin here, so their parts with negative y come down around the
    // skull.
    parts.capPoint = engine.createObject("CapPoint", parts.head);
    parts.capPoint->transform().setLocalPosition({0, 0.168f, 0.004f});

    // The tracks find their bones by the names given to the objects above.
    if (walks) parts.root->addComponent<SkeletonAnimation>()->addClip(walkCycle());
    return parts;
}

// Each call makes a new template object, but all of them share one mesh.
GameObject* buildShirtTemplate(Engine& engine) {
    static const std::shared_ptr<SkinnedMesh> mesh = withCoarseCut(buildShirt);
    return garment(engine, "Shirt", mesh, kShirt);
}

GameObject* buildTrousersTemplate(Engine& engine) {
    static const std::shared_ptr<SkinnedMesh> mesh = withCoarseCut(buildTrousers);
    return garment(engine, "Trousers", mesh, kTrousers);
}

GameObject* buildTailedCoatTemplate(Engine& engine) {
    static const std::shared_ptr<SkinnedMesh> mesh = [] {
        // A mesh of its own, not the one buildShirtTemplate shares, because the rename below would
        // otherwise reach the shirts too. It is built without a coarse cut, so no second list of
        // bone names needs the change.
        auto coat = buildShirt(false);
        coat->name = "tailed coat";
        coat->boneNames.back() = "Tail"; // cut for a skeleton with a tail
        // Drops any render data made before the mesh was changed.
        coat->renderData.reset();
        return coat;
    }();
    return garment(engine, "TailedCoat", mesh, kCoat);
}

std::vector<GameObject*> buildCapTemplates(Engine& engine) {
    std::vector<GameObject*> caps;
    // Creates the root and appends it at once, so the order of the blocks below is the order of
    // the result.
    auto cap = [&](const char* name) {
        caps.push_back(engine.createTemplateRoot(name));
        return caps.back();
    };
    const PartLook red{.color = hexColor(0xC8372D), .specular = 0.15f};
    GameObject* baseball = cap("BaseballCap");
    // The head is about 0.18 wide and 0.20 deep, so a crown of 0.205 by 0.215 just clears it.
    addPrimitive(engine, baseball, "Crown", PrimitiveShape::Sphere, {0, -0.01f, 0}, {0, 0, 0},
                 {0.205f, 0.15f, 0.215f}, red);
    // A flat disc centred 0.12 forward, reaching from 0.055 to 0.185. The crown hides the back
    // part, and about 0.08 shows as the brim.
    addPrimitive(engine, baseball, "Brim", PrimitiveShape::Cylinder, {0, -0.035f, 0.12f}, {-8, 0, 0},
                 {0.17f, 0.012f, 0.13f}, red);
    addPrimitive(engine, baseball, "Button", PrimitiveShape::Sphere, {0, 0.066f, 0}, {0, 0, 0},
                 glm::vec3(0.02f), red);

    const PartLook wool{.color = hexColor(0x2E8B57), .specular = 0.05f};
    GameObject* beanie = cap("Beanie");
    addPrimitive(engine, beanie, "Crown", PrimitiveShape::Sphere, {0, -0.015f, 0}, {0, 0, 0},
                 {0.21f, 0.19f, 0.215f}, wool);
    addPrimitive(engine, beanie, "Cuff", PrimitiveShape::Cylinder, {0, -0.05f, 0}, {0, 0, 0},
                 {0.215f, 0.04f, 0.22f}, wool);
    // The crown's top is at 0.08 and the ball's bottom at 0.055, so the ball sits in the wool
    // instead of balancing on it.
    addPrimitive(engine, beanie, "Pompom", PrimitiveShape::Sphere, {0, 0.09f, 0}, {0, 0, 0}, glm::vec3(0.07f),
                 {.color = hexColor(0xF2EFE6), .specular = 0.05f});

    const PartLook canvas{.color = hexColor(0xC9B68A), .specular = 0.05f};
    GameObject* bucket = cap("BucketHat");
    addPrimitive(engine, bucket, "Crown", PrimitiveShape::Cylinder, {0, 0.045f, 0}, {0, 0, 0},
                 {0.2f, 0.11f, 0.205f}, canvas);
    // A flat cone gives the sloping brim. Its tip, at 0.015, is hidden in the crown, which starts
    // at -0.01.
    addPrimitive(engine, bucket, "Brim", PrimitiveShape::Cone, {0, -0.01f, 0}, {0, 0, 0},
                 {0.33f, 0.05f, 0.33f}, canvas);

    const PartLook silk{.color = hexColor(0x1E1E24), .specular = 0.5f, .shininess = 48.0f};
    GameObject* top = cap("TopHat");
    addPrimitive(engine, top, "Crown", PrimitiveShape::Cylinder, {0, 0.1f, 0}, {0, 0, 0},
                 {0.175f, 0.24f, 0.175f}, silk);
    // 0.003 wider than the crown, so the two surfaces do not coincide and flicker.
    addPrimitive(engine, top, "Band", PrimitiveShape::Cylinder, {0, 0.015f, 0}, {0, 0, 0},
                 {0.178f, 0.035f, 0.178f}, {.color = hexColor(0x8E1B2C), .specular = 0.3f});
    addPrimitive(engine, top, "Brim", PrimitiveShape::Cylinder, {0, -0.02f, 0}, {0, 0, 0},
                 {0.28f, 0.012f, 0.28f}, silk);
    return caps;
}

} // namespace content
