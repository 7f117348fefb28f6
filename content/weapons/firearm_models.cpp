/*
 * Builds six guns out of boxes, cylinders, spheres and tori, one function per gun, all with the
 * same signature so that firearmModels can list them by name. Each function hangs its parts on the
 * given root, with +z forward and y up from the floor point, and returns the muzzle together with
 * the centre and size of a box around the gun. Parts are placed by hand and do not know of each
 * other, so a part that is moved or resized may need its neighbours, the box and the muzzle moved
 * with it.
 */
#include "content/weapons/firearm_models.h"

#include "content/models/model_builder.h"
#include "content/weapons/gun_model_parts.h"
#include "engine/core/engine.h"

namespace content {

using namespace engine;

namespace {

// A trigger guard: a torus stood up in the gun's yz plane.
void triggerGuard(Engine& engine, GameObject& root, const glm::vec3& at, float size, const PartLook& look) {
    // The quarter turn about z swings the ring's axis from y to x, so its hole is seen from the
    // gun's side.
    addPrimitive(engine, &root, "TriggerGuard", PrimitiveShape::Torus, at, {0, 0, 90}, glm::vec3(size), look);
}

// The drum is 0.11 wide against the frame's 0.05, so it bulges 0.03 on each side; that bulge makes
// the silhouette.
BuiltModel revolver(Engine& engine, GameObject& root) {
    const PartLook nickel{hexColor(0xB8BCC2), 0.8f, 72.0f};
    const PartLook blued{hexColor(0x3B4048), 0.6f, 48.0f};
    const PartLook wood{hexColor(0x7A4A2A), 0.15f, 16.0f};
    // The middle number of a cylinder's scale is its length, because the cylinder stands along y
    // until kAlongZ turns it. Here 0.22 centred at z = 0.14 gives a barrel from 0.03 to 0.25.
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.29f, 0.14f}, kAlongZ,
                 {0.045f, 0.22f, 0.045f}, nickel);
    // The barrel's top is at y = 0.29 + 0.0225 = 0.3125, and the rib's underside at 0.312, so the
    // two touch without a gap.
    addPrimitive(engine, &root, "Rib", PrimitiveShape::Box, {0, 0.318f, 0.14f}, {}, {0.015f, 0.012f, 0.22f},
                 nickel);
    addPrimitive(engine, &root, "Drum", PrimitiveShape::Cylinder, {0, 0.275f, -0.01f}, kAlongZ,
                 {0.11f, 0.09f, 0.11f}, blued);
    addPrimitive(engine, &root, "Frame", PrimitiveShape::Box, {0, 0.26f, -0.05f}, {}, {0.05f, 0.08f, 0.16f},
                 nickel);
    // The tilt about x leans the top of the hammer backward, as if at rest behind the frame.
    addPrimitive(engine, &root, "Hammer", PrimitiveShape::Box, {0, 0.315f, -0.11f}, {-30, 0, 0},
                 {0.02f, 0.05f, 0.025f}, blued);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.13f}, {-20, 0, 0},
                 {0.055f, 0.16f, 0.07f}, wood);
    triggerGuard(engine, root, {0, 0.21f, -0.03f}, 0.07f, nickel);
    addPrimitive(engine, &root, "Sight", PrimitiveShape::Box, {0, 0.33f, 0.24f}, {}, {0.01f, 0.02f, 0.015f},
                 nickel);
    // The box runs from z = 0.06 - 0.19 = -0.13 to 0.25, and the muzzle sits 0.03 ahead of it, so
    // what leaves the muzzle starts clear of the gun. Keep that gap if either changes.
    return {addMuzzle(engine, root, {0, 0.29f, 0.28f}), {0, 0.24f, 0.06f}, {0.12f, 0.22f, 0.38f}};
}

// A compact machine pistol: boxy receiver, long magazine in the grip's front and a folded wire stock.
BuiltModel smg(Engine& engine, GameObject& root) {
    const PartLook black{hexColor(0x222426), 0.5f, 40.0f};
    const PartLook grey{hexColor(0x4A4E53), 0.4f, 32.0f};
    addPrimitive(engine, &root, "Receiver", PrimitiveShape::Box, {0, 0.27f, 0}, {}, {0.08f, 0.1f, 0.3f},
                 black);
    // Starts at z = 0.14, just inside the receiver, which ends at 0.15; the small overlap hides
    // the joint.
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.28f, 0.2f}, kAlongZ,
                 {0.045f, 0.12f, 0.045f}, grey);
    // Its upper end reaches about 0.02 into the receiver, whose underside is at y = 0.22, and the
    // tilt carries the lower end forward.
    addPrimitive(engine, &root, "Magazine", PrimitiveShape::Box, {0, 0.13f, 0.06f}, {-8, 0, 0},
                 {0.04f, 0.22f, 0.06f}, grey);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.17f, -0.09f}, {-15, 0, 0},
                 {0.05f, 0.13f, 0.06f}, black);
    // The two bars run from z = -0.33 to -0.15, bridging the butt plate and the receiver's rear
    // face. A change of length has to move the plate too.
    addPrimitive(engine, &root, "StockBar", PrimitiveShape::Box, {0, 0.29f, -0.24f}, {},
                 {0.015f, 0.015f, 0.18f}, grey);
    addPrimitive(engine, &root, "StockBarLow", PrimitiveShape::Box, {0, 0.23f, -0.24f}, {},
                 {0.015f, 0.015f, 0.18f}, grey);
    addPrimitive(engine, &root, "ButtPlate", PrimitiveShape::Box, {0, 0.26f, -0.33f}, {},
                 {0.05f, 0.09f, 0.02f}, black);
    // At x = 0.045 it stands out from the receiver's side, which is at 0.04. It is on the +x side
    // alone, so this model is not symmetric.
    addPrimitive(engine, &root, "Knob", PrimitiveShape::Sphere, {0.045f, 0.3f, 0.06f}, {}, glm::vec3(0.025f),
                 grey);
    addPrimitive(engine, &root, "Sight", PrimitiveShape::Box, {0, 0.33f, 0.1f}, {}, {0.012f, 0.025f, 0.015f},
                 black);
    // The folded stock counts in the box, which runs from z = -0.35 to 0.27.
    return {addMuzzle(engine, root, {0, 0.28f, 0.3f}), {0, 0.22f, -0.04f}, {0.1f, 0.26f, 0.62f}};
}

// Two barrels side by side over a wooden forend and stock.
BuiltModel shotgun(Engine& engine, GameObject& root) {
    const PartLook steel{hexColor(0x3C4046), 0.7f, 56.0f};
    const PartLook wood{hexColor(0x8B5A2B), 0.2f, 18.0f};
    const PartLook rubber{hexColor(0x202020), 0.05f, 4.0f};
    const PartLook brass{hexColor(0xD4A93A), 0.9f, 80.0f};
    // The barrels are 0.045 wide with their axes 0.05 apart, which leaves a thin gap of 0.005 so
    // that they read as two. They begin at z = 0, where the receiver ends.
    for (float x : {-0.025f, 0.025f})
        addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {x, 0.3f, 0.25f}, kAlongZ,
                     {0.045f, 0.5f, 0.045f}, steel);
    addPrimitive(engine, &root, "Rib", PrimitiveShape::Box, {0, 0.325f, 0.25f}, {}, {0.012f, 0.01f, 0.5f},
                 steel);
    addPrimitive(engine, &root, "Forend", PrimitiveShape::Box, {0, 0.265f, 0.17f}, {}, {0.08f, 0.045f, 0.22f},
                 wood);
    addPrimitive(engine, &root, "Receiver", PrimitiveShape::Box, {0, 0.29f, -0.06f}, {},
                 {0.07f, 0.08f, 0.12f}, steel);
    // The tilt of -8 degrees drops the rear end by about 0.024, to y = 0.236.
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.26f, -0.28f}, {-8, 0, 0},
                 {0.06f, 0.11f, 0.34f}, wood);
    // Placed at that lowered rear end and given the same tilt, so that it closes the stock
    // squarely. Change the two together.
    addPrimitive(engine, &root, "ButtPad", PrimitiveShape::Box, {0, 0.235f, -0.455f}, {-8, 0, 0},
                 {0.065f, 0.14f, 0.02f}, rubber);
    triggerGuard(engine, root, {0, 0.23f, -0.05f}, 0.07f, steel);
    addPrimitive(engine, &root, "Bead", PrimitiveShape::Sphere, {0, 0.335f, 0.48f}, {}, glm::vec3(0.015f),
                 brass);
    // Both barrels share one muzzle at x = 0, between them. The box ends with the barrels at z =
    // 0.5.
    return {addMuzzle(engine, root, {0, 0.3f, 0.53f}), {0, 0.26f, 0.02f}, {0.1f, 0.2f, 0.96f}};
}

// An assault rifle: carry handle, curved magazine, black furniture on an olive stock and handguard.
BuiltModel rifle(Engine& engine, GameObject& root) {
    const PartLook black{hexColor(0x26282B), 0.5f, 40.0f};
    const PartLook olive{hexColor(0x5B6B2F), 0.2f, 20.0f};
    const PartLook bakelite{hexColor(0x7A3414), 0.3f, 24.0f};
    addPrimitive(engine, &root, "Receiver", PrimitiveShape::Box, {0, 0.3f, 0}, {}, {0.07f, 0.1f, 0.32f},
                 black);
    // From z = 0.15 to 0.37, overlapping the receiver behind it and the barrel in front by a
    // little.
    addPrimitive(engine, &root, "Handguard", PrimitiveShape::Box, {0, 0.3f, 0.26f}, {}, {0.07f, 0.08f, 0.22f},
                 olive);
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.3f, 0.42f}, kAlongZ,
                 {0.03f, 0.18f, 0.03f}, black);
    addPrimitive(engine, &root, "FlashHider", PrimitiveShape::Cylinder, {0, 0.3f, 0.52f}, kAlongZ,
                 {0.04f, 0.05f, 0.04f}, black);
    addPrimitive(engine, &root, "FrontSight", PrimitiveShape::Box, {0, 0.36f, 0.34f}, {},
                 {0.012f, 0.06f, 0.012f}, black);
    addPrimitive(engine, &root, "CarryHandle", PrimitiveShape::Box, {0, 0.38f, -0.02f}, {},
                 {0.03f, 0.03f, 0.2f}, black);
    // The posts fill the gap between the receiver's top at y = 0.35 and the handle's underside at
    // 0.365, and run slightly into both.
    for (float z : {-0.1f, 0.06f})
        addPrimitive(engine, &root, "HandlePost", PrimitiveShape::Box, {0, 0.355f, z}, {},
                     {0.02f, 0.04f, 0.02f}, black);
    // The curve is made of two straight boxes. This one leans by 10 degrees and ends near y =
    // 0.13, z = 0.09, where the tip, leaning by 25, takes over.
    addPrimitive(engine, &root, "Magazine", PrimitiveShape::Box, {0, 0.2f, 0.08f}, {-10, 0, 0},
                 {0.045f, 0.14f, 0.08f}, bakelite);
    addPrimitive(engine, &root, "MagazineTip", PrimitiveShape::Box, {0, 0.1f, 0.11f}, {-25, 0, 0},
                 {0.045f, 0.09f, 0.075f}, bakelite);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.2f, -0.11f}, {-20, 0, 0},
                 {0.045f, 0.12f, 0.06f}, black);
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.28f, -0.32f}, {-5, 0, 0},
                 {0.06f, 0.1f, 0.3f}, olive);
    // The flash hider ends at z = 0.545, about level with the box's front at 0.54, and the muzzle
    // is at 0.57.
    return {addMuzzle(engine, root, {0, 0.3f, 0.57f}), {0, 0.25f, 0.05f}, {0.09f, 0.32f, 0.98f}};
}

// A big-bore pistol with a gold slide, so that it reads apart from the plain pistol at a glance.
BuiltModel magnum(Engine& engine, GameObject& root) {
    const PartLook gold{hexColor(0xD4AF37), 0.95f, 96.0f};
    const PartLook black{hexColor(0x1A1A1A), 0.2f, 16.0f};
    addPrimitive(engine, &root, "Slide", PrimitiveShape::Box, {0, 0.3f, 0.03f}, {}, {0.075f, 0.085f, 0.36f},
                 gold);
    addPrimitive(engine, &root, "Bore", PrimitiveShape::Cylinder, {0, 0.31f, 0.2f}, kAlongZ,
                 {0.035f, 0.02f, 0.035f}, black);
    // Its top at y = 0.265 goes 0.0075 into the slide, whose underside is at 0.2575, so no light
    // shows between them.
    addPrimitive(engine, &root, "Frame", PrimitiveShape::Box, {0, 0.24f, 0.04f}, {}, {0.07f, 0.05f, 0.26f},
                 gold);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.16f, -0.1f}, {-15, 0, 0},
                 {0.065f, 0.17f, 0.095f}, black);
    addPrimitive(engine, &root, "Hammer", PrimitiveShape::Box, {0, 0.34f, -0.15f}, {-25, 0, 0},
                 {0.02f, 0.04f, 0.025f}, black);
    addPrimitive(engine, &root, "Sight", PrimitiveShape::Box, {0, 0.35f, 0.18f}, {}, {0.012f, 0.02f, 0.02f},
                 black);
    triggerGuard(engine, root, {0, 0.2f, 0.0f}, 0.075f, gold);
    // The muzzle is at the bore's height, 0.31, and not at the slide's centre, 0.3. The box's
    // front is at z = 0.22.
    return {addMuzzle(engine, root, {0, 0.31f, 0.26f}), {0, 0.23f, 0.03f}, {0.09f, 0.26f, 0.38f}};
}

// A long rifle with a scope on mounts, a bipod under the barrel and a muzzle brake.
BuiltModel sniper(Engine& engine, GameObject& root) {
    const PartLook green{hexColor(0x2E3B2F), 0.25f, 24.0f};
    const PartLook black{hexColor(0x16181A), 0.6f, 48.0f};
    const PartLook lens{hexColor(0x6FA8FF), 0.95f, 128.0f, hexColor(0x1E4FA0), false};
    addPrimitive(engine, &root, "Barrel", PrimitiveShape::Cylinder, {0, 0.3f, 0.38f}, kAlongZ,
                 {0.028f, 0.6f, 0.028f}, black);
    addPrimitive(engine, &root, "MuzzleBrake", PrimitiveShape::Box, {0, 0.3f, 0.7f}, {},
                 {0.05f, 0.035f, 0.06f}, black);
    addPrimitive(engine, &root, "Receiver", PrimitiveShape::Box, {0, 0.3f, -0.02f}, {}, {0.06f, 0.08f, 0.26f},
                 green);
    addPrimitive(engine, &root, "Scope", PrimitiveShape::Cylinder, {0, 0.39f, 0}, kAlongZ,
                 {0.045f, 0.32f, 0.045f}, black);
    // Wider than the scope's tube, as is the eyepiece, so that the plain cylinder gets its flared
    // ends.
    addPrimitive(engine, &root, "Objective", PrimitiveShape::Cylinder, {0, 0.39f, 0.18f}, kAlongZ,
                 {0.065f, 0.06f, 0.065f}, black);
    addPrimitive(engine, &root, "Eyepiece", PrimitiveShape::Cylinder, {0, 0.39f, -0.17f}, kAlongZ,
                 {0.055f, 0.05f, 0.055f}, black);
    // Its face is at z = 0.215, 0.005 ahead of the objective's end at 0.21, so it is not hidden
    // inside. Being 0.01 narrower, it leaves a black rim.
    addPrimitive(engine, &root, "Lens", PrimitiveShape::Cylinder, {0, 0.39f, 0.212f}, kAlongZ,
                 {0.055f, 0.006f, 0.055f}, lens);
    // Each mount spans y = 0.33 to 0.37, from inside the receiver's top at 0.34 to inside the
    // scope's tube, whose lowest point is 0.3675.
    for (float z : {-0.07f, 0.07f})
        addPrimitive(engine, &root, "ScopeMount", PrimitiveShape::Box, {0, 0.35f, z}, {},
                     {0.02f, 0.04f, 0.02f}, black);
    addPrimitive(engine, &root, "Stock", PrimitiveShape::Box, {0, 0.28f, -0.33f}, {-4, 0, 0},
                 {0.055f, 0.12f, 0.38f}, green);
    addPrimitive(engine, &root, "CheekRest", PrimitiveShape::Box, {0, 0.35f, -0.33f}, {},
                 {0.05f, 0.03f, 0.16f}, green);
    addPrimitive(engine, &root, "Grip", PrimitiveShape::Box, {0, 0.21f, -0.13f}, {-20, 0, 0},
                 {0.04f, 0.11f, 0.055f}, green);
    addPrimitive(engine, &root, "Magazine", PrimitiveShape::Box, {0, 0.23f, 0.02f}, {}, {0.04f, 0.07f, 0.08f},
                 black);
    // The side's sign mirrors both the place and the lean, so the feet spread. For +1 the leg's
    // top is at about x = 0.028 and its foot at 0.072.
    for (float side : {-1.0f, 1.0f})
        addPrimitive(engine, &root, "BipodLeg", PrimitiveShape::Cylinder, {side * 0.05f, 0.17f, 0.5f},
                     {0, 0, side * 15.0f}, {0.015f, 0.17f, 0.015f}, black);
    // The box stops at z = 0.7 while the muzzle brake goes on to 0.73, so the muzzle is set at
    // 0.76 to clear the brake as well.
    return {addMuzzle(engine, root, {0, 0.3f, 0.76f}), {0, 0.27f, 0.15f}, {0.1f, 0.3f, 1.1f}};
}

} // namespace

// Pairs each name with its builder; nothing is built here. A new gun needs a function of the same
// signature and an entry in this list.
std::vector<ModelKind> firearmModels() {
    return {{"revolver", revolver}, {"smg", smg},       {"shotgun", shotgun},
            {"rifle", rifle},       {"magnum", magnum}, {"sniper", sniper}};
}

} // namespace content
