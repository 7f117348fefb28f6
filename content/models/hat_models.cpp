/*
 * Builds hats out of primitives from a table of designs, each in three colour variants.
 * registerHatTemplates stores a builder under a path for each hat and variant, and
 * loadHatTemplates asks for the same paths, so registering has to come first. A builder ends in
 * buildHat, which picks the colours, stacks brim, crown and band from the origin upwards, and
 * leaves the decorations to addExtras. Hats are counted from 0 and variants from 1; the functions
 * use the hat index on the table without checking it.
 */
#include "content/models/hat_models.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

using namespace engine;

namespace {

// Selects the primitives in buildHat and the width formula in crownWidthAt. A new shape needs a
// case in both.
enum class Crown { Cylinder, Dome, Cone };

// What a hat carries besides its crown, brim and band.
enum Extra : unsigned {
    // One bit each, so that a design can combine them, as the mortarboard does with Board |
    // Tassel. A new flag also needs its own branch in addExtras.
    None = 0,
    Pompom = 1u << 0,
    Feather = 1u << 1,
    Peak = 1u << 2,   // a cap's visor at the front
    Button = 1u << 3, // on top of the crown
    Horns = 1u << 4,
    Spike = 1u << 5,
    Board = 1u << 6, // a mortarboard
    Propeller = 1u << 7,
    Flower = 1u << 8,
    Ribbons = 1u << 9, // hanging at the back
    Earflaps = 1u << 10,
    Points = 1u << 11, // a king's crown
    Stripe = 1u << 12, // a second band high on the crown
    RolledBrim = 1u << 13,
    Tassel = 1u << 14,
    Puff = 1u << 15, // a chef's
    Jester = 1u << 16,
    Spots = 1u << 17,
};

// The crown colour also paints the brim, and the accent goes mostly to the decorations.
struct Colours {
    unsigned crown, band, accent;
};

// Sizes in metres, for a head of radius 0.12; the hat's origin is the middle of its crown's bottom.
struct HatDesign {
    const char* name;
    Crown crown;
    float width, height; // crown diameter and height
    float brim;          // brim diameter; 0: none
    float band;          // band height; 0: none
    // Extra flags joined with |. The type is unsigned because joining two enumerators gives an
    // integer, not an Extra.
    unsigned extras;
    Colours colours;
};

// The band and the rolled edge stand on top of the brim, so both are placed by this.
constexpr float kBrimThickness = 0.014f;

// clang-format off
const std::array<HatDesign, kShowcaseHats> kHats{{
    {"Top Hat",        Crown::Cylinder, 0.26f, 0.26f, 0.42f, 0.040f, None,                {0x1E1E22, 0x7A1F2B, 0x7A1F2B}},
    {"Bowler",         Crown::Dome,     0.26f, 0.14f, 0.36f, 0.030f, RolledBrim,          {0x2B2624, 0x14110F, 0x14110F}},
    {"Fedora",         Crown::Cylinder, 0.26f, 0.15f, 0.40f, 0.035f, None,                {0x6B5A48, 0x2A211A, 0x2A211A}},
    {"Cowboy Hat",     Crown::Cylinder, 0.27f, 0.16f, 0.54f, 0.030f, RolledBrim,          {0x9A6A3A, 0x4A2E16, 0x4A2E16}},
    {"Sombrero",       Crown::Cone,     0.27f, 0.28f, 0.82f, 0.040f, RolledBrim,          {0xE0C07A, 0xB8342A, 0x2E7D32}},
    {"Beanie",         Crown::Dome,     0.27f, 0.15f, 0.0f,  0.050f, None,                {0x3A6EA5, 0x2F5A88, 0x2F5A88}},
    {"Bobble Hat",     Crown::Dome,     0.27f, 0.15f, 0.0f,  0.060f, Pompom,              {0xC8423A, 0xF2EDE4, 0xF2EDE4}},
    {"Party Hat",      Crown::Cone,     0.22f, 0.32f, 0.0f,  0.0f,   Pompom | Stripe,     {0xE94F8A, 0xFFD23F, 0xFFD23F}},
    {"Wizard Hat",     Crown::Cone,     0.28f, 0.50f, 0.50f, 0.030f, Stripe,              {0x34307A, 0xE8C547, 0xE8C547}},
    {"Witch Hat",      Crown::Cone,     0.27f, 0.42f, 0.54f, 0.040f, None,                {0x1C1A22, 0x6A2C91, 0x6A2C91}},
    {"Chef Hat",       Crown::Cylinder, 0.26f, 0.14f, 0.0f,  0.0f,   Puff,                {0xF6F4EE, 0xF6F4EE, 0xF6F4EE}},
    {"Fez",            Crown::Cylinder, 0.22f, 0.14f, 0.0f,  0.0f,   Tassel,              {0xB0202A, 0xB0202A, 0x1A1A1A}},
    {"Pork Pie",       Crown::Cylinder, 0.26f, 0.09f, 0.36f, 0.030f, None,                {0x7C6F5A, 0x1E1A16, 0x1E1A16}},
    {"Boater",         Crown::Cylinder, 0.27f, 0.09f, 0.44f, 0.040f, None,                {0xE6D29A, 0x1F3A6B, 0x1F3A6B}},
    {"Panama",         Crown::Cylinder, 0.26f, 0.14f, 0.44f, 0.035f, None,                {0xEDE3C7, 0x222222, 0x222222}},
    {"Trilby",         Crown::Cylinder, 0.25f, 0.13f, 0.32f, 0.030f, Feather,             {0x4B5563, 0x1F2937, 0xC2410C}},
    {"Stetson",        Crown::Cylinder, 0.27f, 0.19f, 0.50f, 0.030f, RolledBrim,          {0xC9B28A, 0x6B4F2A, 0x6B4F2A}},
    {"Bucket Hat",     Crown::Cylinder, 0.27f, 0.12f, 0.36f, 0.0f,   None,                {0x8FA36B, 0x8FA36B, 0x8FA36B}},
    {"Sun Hat",        Crown::Dome,     0.26f, 0.12f, 0.62f, 0.040f, Flower,              {0xF1DDB0, 0xE56B6F, 0xFFD166}},
    {"Beret",          Crown::Dome,     0.31f, 0.08f, 0.0f,  0.0f,   Button,              {0x7A1E2E, 0x7A1E2E, 0x5A1420}},
    {"Cloche",         Crown::Dome,     0.27f, 0.15f, 0.31f, 0.030f, Flower,              {0x8E6C8A, 0x4A3550, 0xF4A6C0}},
    {"Pillbox",        Crown::Cylinder, 0.22f, 0.08f, 0.0f,  0.0f,   None,                {0xD7263D, 0xD7263D, 0xD7263D}},
    {"Dunce Cap",      Crown::Cone,     0.24f, 0.48f, 0.0f,  0.030f, None,                {0xF5F0E1, 0x2B59C3, 0x2B59C3}},
    {"Baseball Cap",   Crown::Dome,     0.27f, 0.13f, 0.0f,  0.0f,   Peak | Button,       {0x1D4ED8, 0x1D4ED8, 0xF8FAFC}},
    {"Propeller Cap",  Crown::Dome,     0.27f, 0.12f, 0.0f,  0.0f,   Propeller | Peak,    {0xEF4444, 0xFACC15, 0x3B82F6}},
    {"Hard Hat",       Crown::Dome,     0.29f, 0.15f, 0.33f, 0.0f,   Peak,                {0xFACC15, 0xFACC15, 0xE0B000}},
    {"Pith Helmet",    Crown::Dome,     0.28f, 0.17f, 0.38f, 0.030f, Button,              {0xE8DCC0, 0x8B7355, 0x8B7355}},
    {"Graduation Cap", Crown::Cylinder, 0.25f, 0.08f, 0.0f,  0.0f,   Board | Tassel,      {0x111111, 0x111111, 0xE3B341}},
    {"Crown",          Crown::Cylinder, 0.26f, 0.09f, 0.0f,  0.030f, Points,              {0xE3B341, 0xC1121F, 0xE3B341}},
    {"Viking Helmet",  Crown::Dome,     0.28f, 0.15f, 0.0f,  0.030f, Horns,               {0x9CA3AF, 0x6B4F2A, 0xF1E9D2}},
    {"Pickelhaube",    Crown::Dome,     0.27f, 0.16f, 0.0f,  0.030f, Spike | Peak,        {0x1F1F1F, 0xD4AF37, 0xD4AF37}},
    {"Ushanka",        Crown::Dome,     0.29f, 0.15f, 0.0f,  0.070f, Earflaps,            {0x5C4033, 0x8B6B4E, 0x8B6B4E}},
    {"Deerstalker",    Crown::Dome,     0.27f, 0.14f, 0.0f,  0.0f,   Peak | Earflaps,     {0x8B7D5B, 0x6B5E42, 0x6B5E42}},
    {"Flat Cap",       Crown::Dome,     0.28f, 0.08f, 0.0f,  0.0f,   Peak,                {0x6D6A60, 0x6D6A60, 0x5A574F}},
    {"Newsboy Cap",    Crown::Dome,     0.30f, 0.10f, 0.0f,  0.0f,   Peak | Button,       {0x57534E, 0x57534E, 0x3F3C38}},
    {"Sailor Cap",     Crown::Cylinder, 0.26f, 0.08f, 0.0f,  0.030f, Ribbons,             {0xF8FAFC, 0x1E3A8A, 0x1E3A8A}},
    {"Police Cap",     Crown::Cylinder, 0.27f, 0.08f, 0.0f,  0.040f, Peak | Button,       {0x1E293B, 0x0F172A, 0xFBBF24}},
    {"Conductor Cap",  Crown::Cylinder, 0.26f, 0.10f, 0.0f,  0.030f, Peak,                {0x2E3A59, 0xC9A227, 0x1A2238}},
    {"Kepi",           Crown::Cylinder, 0.23f, 0.13f, 0.0f,  0.030f, Peak,                {0xB91C1C, 0x1E3A8A, 0x111827}},
    {"Bearskin",       Crown::Dome,     0.27f, 0.38f, 0.0f,  0.0f,   None,                {0x141210, 0x141210, 0x141210}},
    {"Tam o' Shanter", Crown::Dome,     0.32f, 0.08f, 0.0f,  0.030f, Pompom,              {0x2F6B3A, 0x7F1D1D, 0xDC2626}},
    {"Jester Hat",     Crown::Dome,     0.27f, 0.12f, 0.0f,  0.040f, Jester,              {0x7C3AED, 0xFACC15, 0xFACC15}},
    {"Mitre",          Crown::Cone,     0.24f, 0.36f, 0.0f,  0.040f, Stripe,              {0xF5F0E1, 0xD4AF37, 0xD4AF37}},
    {"Ten-Gallon Hat", Crown::Cylinder, 0.28f, 0.26f, 0.58f, 0.040f, RolledBrim,          {0xA0784B, 0x3F2A17, 0x3F2A17}},
    {"Homburg",        Crown::Cylinder, 0.26f, 0.16f, 0.36f, 0.040f, RolledBrim,          {0x2F3B2F, 0x111111, 0x111111}},
    {"Toadstool Hat",  Crown::Dome,     0.40f, 0.14f, 0.0f,  0.0f,   Spots,               {0xD62828, 0xD62828, 0xFFFFFF}},
    {"Straw Hat",      Crown::Cylinder, 0.27f, 0.11f, 0.50f, 0.035f, None,                {0xE9CF8B, 0xC0392B, 0xC0392B}},
    {"Garden Hat",     Crown::Dome,     0.27f, 0.12f, 0.54f, 0.040f, Ribbons,             {0xF3E9DC, 0x7FB069, 0x7FB069}},
    {"Cricket Cap",    Crown::Dome,     0.27f, 0.12f, 0.0f,  0.0f,   Peak | Button,       {0x1F5F3F, 0x1F5F3F, 0xF5F0E1}},
    {"Safari Hat",     Crown::Dome,     0.28f, 0.15f, 0.44f, 0.040f, None,                {0xC2B280, 0x5E4B2C, 0x5E4B2C}},
}};

// The other two colourways of each hat come from this table, six apart so that they always differ.
struct Colourway {
    const char* name;
    Colours colours;
};
// The count matters to colourwayOf: a step of six is half of twelve, so variants 2 and 3 cannot
// land on the same entry.
const std::array<Colourway, 12> kColourways{{
    {"Navy",      {0x1F2F5A, 0xC9A227, 0xE5E7EB}},
    {"Crimson",   {0xA4161A, 0x1B1B1B, 0xF5F0E1}},
    {"Forest",    {0x2D5A3D, 0xD9B98A, 0xE9C46A}},
    {"Ivory",     {0xF2EAD8, 0x3A3A3A, 0xB5838D}},
    {"Charcoal",  {0x36393F, 0xD1495B, 0xEDAE49}},
    {"Sky",       {0x7FB3D5, 0x1D3557, 0xF1FAEE}},
    {"Plum",      {0x6A3D7A, 0xF2C14E, 0xF7F7F7}},
    {"Mustard",   {0xD4A017, 0x3D2B1F, 0xFFFFFF}},
    {"Teal",      {0x1B7F7A, 0xF4A261, 0xF1FAEE}},
    {"Rose",      {0xE8A0B4, 0x7D2E48, 0xFFFFFF}},
    {"Chocolate", {0x5B3A29, 0xE9D8A6, 0xC44536}},
    {"Mint",      {0x98D7C2, 0x2F4858, 0xFFFFFF}},
}};
// clang-format on

const Colourway* colourwayOf(int hat, int variant) {
    // Variant 1 wears the design's own colours, which the null result tells the callers.
    if (variant <= 1) return nullptr;
    // Five shares no factor with twelve, so twelve hats in a row start on twelve different
    // entries. For the Fedora, hat 2, that is 10 % 12 = 10, Chocolate, for variant 2, and (10 + 6)
    // % 12 = 4, Charcoal, for variant 3.
    const size_t first = size_t(hat * 5) % kColourways.size();
    return &kColourways[(first + (variant == 3 ? 6 : 0)) % kColourways.size()];
}

// The values go by position, so they depend on the order of PartLook's fields.
PartLook cloth(unsigned rgb) {
    return {hexColor(rgb), 0.15f, 14.0f, {}, true};
}

// The crown's width at height y, for parts that hug it.
float crownWidthAt(const HatDesign& d, float y) {
    // Must match the primitives buildHat uses for each crown, or bands and stripes would sink in
    // or float.
    switch (d.crown) {
    case Crown::Cone:
        // Narrows evenly to nothing at the tip: the Wizard Hat, 0.28 wide, measures 0.14 halfway
        // up. Above the tip the clamp gives 0 instead of a negative width.
        return d.width * std::max(0.0f, 1.0f - y / d.height);
    case Crown::Dome: {
        // Full width up to half the height, then an ellipse, with u running from 0 there to 1 at
        // the top. For the Beanie (0.27 by 0.15) at y = 0.1125, u is 0.5 and the width 0.27 *
        // 0.866, about 0.234.
        const float u = std::clamp((y - d.height * 0.5f) / (d.height * 0.5f), 0.0f, 1.0f);
        return d.width * std::sqrt(1.0f - u * u);
    }
    case Crown::Cylinder:
        break;
    }
    return d.width;
}

// Each flag is tested on its own, so a hat gets all the parts it names. Positions come from the
// crown's width and height, and many parts are sunk a little into the crown so that no gap shows
// at the join.
void addExtras(Engine& engine, GameObject* hat, const HatDesign& d, const Colours& c) {
    const PartLook crown = cloth(c.crown), band = cloth(c.band), accent = cloth(c.accent);
    const float w = d.width, h = d.height;
    // The height where the band ends: 0.014 + 0.040 = 0.054 for the Sun Hat. Without a brim the
    // band starts at 0.
    const float bandTop = (d.brim > 0 ? kBrimThickness : 0.0f) + d.band;
    auto part = [&](const char* name, PrimitiveShape shape, glm::vec3 at, glm::vec3 euler, glm::vec3 size,
                    const PartLook& look) { addPrimitive(engine, hat, name, shape, at, euler, size, look); };

    // The ball's radius is 0.04 and its centre only 0.025 up, so it takes in the top 0.015 of the
    // crown, including the tip of a cone.
    if (d.extras & Pompom)
        part("Pompom", PrimitiveShape::Sphere, {0, h + 0.025f, 0}, {}, glm::vec3(0.08f), accent);
    // Leans outwards, with its lower end inside the crown at the height of the band, so it looks
    // tucked in.
    if (d.extras & Feather)
        part("Feather", PrimitiveShape::Sphere, {w * 0.47f, bandTop + 0.05f, -0.04f}, {-15, 0, -28},
             {0.025f, 0.17f, 0.05f}, accent);
    // A disc pushed forwards, from 0.05 to 0.79 of the crown's width. The crown's front is at 0.5,
    // so 0.29 of the width shows, about 0.08 on the Baseball Cap. With a button the accent colour
    // goes to the button, and the peak takes the crown's.
    if (d.extras & Peak)
        part("Peak", PrimitiveShape::Cylinder, {0, 0.012f, w * 0.42f}, {-6, 0, 0},
             {w * 0.92f, 0.016f, w * 0.74f}, d.extras & Button ? crown : accent);
    if (d.extras & Button) part("Button", PrimitiveShape::Sphere, {0, h, 0}, {}, glm::vec3(0.035f), accent);
    if (d.extras & Horns)
        for (float side : {-1.0f, 1.0f})
            part(side < 0 ? "HornL" : "HornR", PrimitiveShape::Cone, {side * w * 0.52f, h * 0.55f, 0},
                 {0, 0, -side * 55.0f}, {0.07f, 0.2f, 0.07f}, accent);
    // The cone is 0.13 high, so its base lies 0.01 below the crown's top.
    if (d.extras & Spike)
        part("Spike", PrimitiveShape::Cone, {0, h + 0.055f, 0}, {}, {0.045f, 0.13f, 0.045f}, accent);
    if (d.extras & Board)
        part("Board", PrimitiveShape::Box, {0, h + 0.01f, 0}, {0, 45, 0}, {0.36f, 0.02f, 0.36f}, crown);
    if (d.extras & Tassel) {
        // From a button on top to over the side, then hanging down.
        const float top = h + (d.extras & Board ? 0.025f : 0.005f);
        const float reach = d.extras & Board ? 0.17f : w * 0.5f;
        part("TasselKnot", PrimitiveShape::Sphere, {0, top, 0}, {}, glm::vec3(0.025f), accent);
        // A box is placed by its middle, so half the reach makes the cord run from the centre out
        // to the full reach: 0 to 0.11 on the Fez.
        part("TasselCord", PrimitiveShape::Box, {reach * 0.5f, top, 0}, {}, {reach, 0.008f, 0.008f}, accent);
        part("Tassel", PrimitiveShape::Cylinder, {reach + 0.006f, top - 0.06f, 0}, {}, {0.02f, 0.12f, 0.02f},
             accent);
    }
    if (d.extras & Propeller) {
        part("Stem", PrimitiveShape::Cylinder, {0, h + 0.02f, 0}, {}, {0.015f, 0.04f, 0.015f}, band);
        part("Blade1", PrimitiveShape::Box, {0, h + 0.045f, 0}, {0, 30, 0}, {0.26f, 0.008f, 0.04f}, accent);
        // Turned 90 degrees from the first blade and 0.002 higher, so that their top faces do not
        // share a plane where they cross.
        part("Blade2", PrimitiveShape::Box, {0, h + 0.047f, 0}, {0, 120, 0}, {0.26f, 0.008f, 0.04f}, band);
    }
    if (d.extras & Flower) {
        // Centred on the band's height and about 0.49 of the width from the axis, just inside the
        // crown's side, so the petals stand half out of it.
        const glm::vec3 at{w * 0.44f, bandTop - d.band * 0.5f, w * 0.22f};
        part("FlowerHeart", PrimitiveShape::Sphere, at + glm::vec3(0.012f, 0, 0), {}, glm::vec3(0.03f), band);
        for (int i = 0; i < 5; ++i) {
            // A fifth of a full turn in radians. The petals ring the heart in the y-z plane, so
            // the flower faces sideways, and the heart is moved 0.012 outwards to stand in front
            // of them.
            const float a = float(i) * 1.2566f;
            part("Petal", PrimitiveShape::Sphere, at + glm::vec3(0, 0.03f * std::cos(a), 0.03f * std::sin(a)),
                 {}, {0.02f, 0.035f, 0.035f}, accent);
        }
    }
    if (d.extras & Ribbons)
        for (float side : {-1.0f, 1.0f})
            part("Ribbon", PrimitiveShape::Box, {side * 0.025f, bandTop - 0.08f, -w * 0.5f - 0.006f},
                 {-8, 0, side * 8.0f}, {0.03f, 0.16f, 0.005f}, accent);
    // The flaps hang below the hat's origin, with 0.015 of overlap above the crown's bottom, and
    // their lower ends tilt inwards.
    if (d.extras & Earflaps)
        for (float side : {-1.0f, 1.0f})
            part(side < 0 ? "EarflapL" : "EarflapR", PrimitiveShape::Box, {side * (w * 0.49f), -0.05f, 0},
                 {0, 0, -side * 6.0f}, {0.03f, 0.13f, 0.11f}, accent);
    if (d.extras & Points)
        for (int i = 0; i < 6; ++i) {
            // A sixth of a full turn, starting at the front.
            const float a = float(i) * 1.0472f;
            const glm::vec3 rim{w * 0.44f * std::sin(a), h + 0.03f, w * 0.44f * std::cos(a)};
            part("Point", PrimitiveShape::Cone, rim, {}, {0.05f, 0.07f, 0.05f}, crown);
            // 0.44 * 1.16 is about 0.51 of the width, just outside the crown's side. On the Crown
            // the jewels sit at 0.045, above the band, which ends at 0.030.
            part("Jewel", PrimitiveShape::Sphere, {rim.x * 1.16f, d.band * 0.5f + 0.03f, rim.z * 1.16f}, {},
                 glm::vec3(0.026f), band);
        }
    if (d.extras & Stripe) {
        const float y = h * 0.5f;
        // Measured at the stripe's middle, where it stands 0.004 out all round. The Party Hat is
        // 0.11 wide there, so its stripe is 0.118.
        const float sw = crownWidthAt(d, y) + 0.008f;
        part("Stripe", PrimitiveShape::Cylinder, {0, y, 0}, {}, {sw, 0.035f, sw}, band);
    }
    // Sized by the brim, so the flag only makes sense on a design that has one; a brim of 0 would
    // shrink the ring to nothing.
    if (d.extras & RolledBrim)
        part("BrimRoll", PrimitiveShape::Torus, {0, kBrimThickness, 0}, {},
             {d.brim * 0.98f, 0.22f, d.brim * 0.98f}, crown);
    if (d.extras & Puff)
        part("Puff", PrimitiveShape::Sphere, {0, h + 0.05f, 0}, {}, {w * 1.35f, 0.2f, w * 1.35f}, crown);
    if (d.extras & Jester)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 base{side * w * 0.35f, h * 0.6f, 0};
            // Roughly a unit vector, 55 degrees from upright, the same angle the cone is turned
            // by. Change both together or the bell leaves the tip.
            const glm::vec3 dir{side * 0.82f, 0.57f, 0};
            part("Point", PrimitiveShape::Cone, base + dir * 0.11f, {0, 0, -side * 55.0f},
                 {0.11f, 0.24f, 0.11f}, side < 0 ? crown : band);
            // The cone is 0.24 long with its middle 0.11 along the direction, so its tip, and the
            // bell, are at 0.23.
            part("Bell", PrimitiveShape::Sphere, base + dir * 0.23f, {}, glm::vec3(0.05f), accent);
        }
    if (d.extras & Spots) {
        const glm::vec2 spots[] = {{0, 0},          {0.11f, 0.05f},   {-0.1f, 0.07f},
                                   {0.04f, -0.12f}, {-0.07f, -0.08f}, {0.02f, 0.14f}};
        for (glm::vec2 s : spots) {
            // 0 at the middle and 1 at the edge of the dome. The height then follows the ellipsoid
            // that buildHat draws: on the Toadstool Hat the spot at (0.11, 0.05) has r of about
            // 0.6 and y of about 0.126, while the middle one sits at the full 0.14. The clamp
            // keeps the root real for a spot outside the edge.
            const float r = glm::length(s) / (w * 0.5f);
            const float y = h * 0.5f * (1.0f + std::sqrt(std::max(0.0f, 1.0f - r * r)));
            part("Spot", PrimitiveShape::Sphere, {s.x, y, s.y}, {}, {0.05f, 0.02f, 0.05f}, accent);
        }
    }
}

// Expects a hat index within the table. The colours are chosen once and passed on, so brim, crown,
// band and extras agree on the variant.
GameObject* buildHat(Engine& engine, int hat, int variant) {
    const HatDesign& d = kHats[size_t(hat)];
    const Colourway* way = colourwayOf(hat, variant);
    const Colours c = way ? way->colours : d.colours;
    GameObject* root = engine.createTemplateRoot(hatInstanceName(hat, variant));
    const PartLook crown = cloth(c.crown), band = cloth(c.band);
    // Primitives are placed by their middle, so half the thickness puts the brim's underside at
    // the origin. The crown starts from the same height and passes through it.
    if (d.brim > 0)
        addPrimitive(engine, root, "Brim", PrimitiveShape::Cylinder, {0, kBrimThickness * 0.5f, 0}, {},
                     {d.brim, kBrimThickness, d.brim}, crown);
    switch (d.crown) {
    case Crown::Cylinder:
        addPrimitive(engine, root, "Crown", PrimitiveShape::Cylinder, {0, d.height * 0.5f, 0}, {},
                     {d.width, d.height, d.width}, crown);
        break;
    case Crown::Dome:
        // Straight sides below a rounded top: the ellipsoid's lower half stays inside the side, so
        // nothing pokes out under the hat on a stand.
        addPrimitive(engine, root, "CrownSide", PrimitiveShape::Cylinder, {0, d.height * 0.25f, 0}, {},
                     {d.width, d.height * 0.5f, d.width}, crown);
        addPrimitive(engine, root, "Crown", PrimitiveShape::Sphere, {0, d.height * 0.5f, 0}, {},
                     {d.width, d.height, d.width}, crown);
        break;
    case Crown::Cone:
        addPrimitive(engine, root, "Crown", PrimitiveShape::Cone, {0, d.height * 0.5f, 0}, {},
                     {d.width, d.height, d.width}, crown);
        break;
    }
    if (d.band > 0) {
        const float bottom = d.brim > 0 ? kBrimThickness : 0.0f;
        // Taken at the band's lower edge, where a cone is widest, so the band clears the crown
        // over its whole height. For the Witch Hat that is 0.27 * (1 - 0.014 / 0.42) = 0.261, plus
        // 0.01.
        const float bw = crownWidthAt(d, bottom) + 0.01f;
        addPrimitive(engine, root, "Band", PrimitiveShape::Cylinder, {0, bottom + d.band * 0.5f, 0}, {},
                     {bw, d.band, bw}, band);
    }
    addExtras(engine, root, d, c);
    return root;
}

} // namespace

const std::string& hatName(int hat) {
    // The table holds plain character pointers, so the strings are made once and kept; returning a
    // reference to a temporary would leave it dangling.
    static const auto names = [] {
        std::array<std::string, kShowcaseHats> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = kHats[i].name;
        return n;
    }();
    return names[size_t(hat)];
}

// Both registering and loading get their key here, for example "hats/v2/Fedora". The name is part
// of the key, so two designs with one name would collide.
std::string hatTemplatePath(int hat, int variant) {
    return "hats/v" + std::to_string(variant) + "/" + hatName(hat);
}

// Hat 2 gives "Fedora variant1" and then "Chocolate Fedora variant2". The ending has a fixed
// length only while the variant is a single digit.
std::string hatInstanceName(int hat, int variant) {
    const Colourway* way = colourwayOf(hat, variant);
    const std::string shown = way ? std::string(way->name) + " " + hatName(hat) : hatName(hat);
    return shown + " variant" + std::to_string(variant); // the nine characters the name text drops
}

void registerHatTemplates(Engine& engine) {
    for (int hat = 0; hat < kShowcaseHats; ++hat)
        for (int variant = 1; variant <= 3; ++variant)
            engine.resources().registerTemplate(hatTemplatePath(hat, variant), [hat, variant](Engine& e) {
                // The hat and variant are captured by value, as the loop's counters are gone when
                // the builder is called later.
                return buildHat(e, hat, variant);
            });
}

// The result is in table order, so entry i is hat i. The variant has to be one that was
// registered, 1 to 3.
std::vector<GameObject*> loadHatTemplates(Engine& engine, int variant) {
    std::vector<GameObject*> hats;
    for (int hat = 0; hat < kShowcaseHats; ++hat)
        hats.push_back(engine.resources().loadTemplate(hatTemplatePath(hat, variant)));
    return hats;
}

} // namespace content
