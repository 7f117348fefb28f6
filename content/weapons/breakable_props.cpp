/*
 * Builds four props that can be broken, each from a Design: a table of primitive pieces for the
 * whole look, another for the chunks, and the numbers of the break. addBreakableParts fetches the
 * table through designOf and turns it into children and components of a root the caller already
 * has. breakableProjectile does this on a template root with a rigid body for the thrown kinds,
 * then overrides the strength; that order matters, because the override looks up the destruction
 * component that addBreakableParts adds. A prop is built when its kind's function is called, not
 * when the list is made.
 */
#include "content/weapons/breakable_props.h"

#include "content/models/model_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/weapons/arrow.h"
#include "game/weapons/destruction.h"

#include <glm/gtc/quaternion.hpp>

namespace content {

using namespace engine;

namespace {

// One primitive of a design, used for intact parts and chunks alike. The euler angles are in
// degrees; addChunk converts them to radians before it makes a quaternion.
struct Piece {
    PrimitiveShape shape;
    glm::vec3 position; // in the root's space
    glm::vec3 euler;
    glm::vec3 scale;
    // Not owned: it holds the address of one of the file's constants, so it stays valid when a
    // Design is returned by value. The address of a local PartLook would dangle.
    const PartLook* look;
};

// What one breakable is made of.
struct Design {
    std::vector<Piece> intact;
    std::vector<Piece> chunks;
    glm::vec3 fxColor;
    const char* sound; // a clip of the resource store, "sounds/" + this
    // The push speed goes with explosionForce over chunkMass, so change the two together. The
    // ratio is 5 / 0.04 = 125 for the bottle and 10 / 0.1 = 100 for the watermelon.
    float chunkMass;
    float explosionForce; // a push of one physics step: about 2-3 m/s for the chunk mass
    float chunksRotation;
    // The default; a thrown kind may replace it with its own "strength" value.
    float strength;
};

// A chunk's own forward axis points at the prop's centre, so that the break's push along its local
// back throws it outward. Its look keeps the orientation it had in the intact prop.
GameObject* addChunk(Engine& engine, GameObject& root, const Piece& piece, int index, float mass) {
    GameObject* chunk = engine.createObject("chunk " + std::to_string(index), &root);
    glm::vec3 outward = piece.position;
    outward.y *= 0.5f; // wide rather than tall: chunks scatter more than they jump
    // A piece at the very centre has no outward direction, and normalizing a zero vector would
    // give NaNs, so it goes straight up instead.
    if (glm::length(outward) < 1e-4f) outward = {0, 1, 0};
    // A crate board at x = 0.16 gives (1, 0, 0) + (0, 0.35, 0), a direction about 19 degrees above
    // the horizontal.
    outward = glm::normalize(outward) + glm::vec3(0, 0.35f, 0); // and a little upward
    // The up hint leans slightly toward z because some chunks face exactly up or down. The crate's
    // top board looks along (0, -1, 0), and a pure y hint would be parallel to that and leave the
    // rotation undefined.
    const glm::quat facing = lookRotation(-glm::normalize(outward), glm::vec3(0, 1, 0.01f));
    chunk->transform().setLocalPosition(piece.position);
    chunk->transform().setLocalRotation(facing);
    GameObject* look = addPrimitive(engine, chunk, "look", piece.shape, {}, {}, piece.scale, *piece.look);
    // Undoes the chunk's own turn and then applies the piece's: facing * inverse(facing) * piece
    // gives back the piece's rotation in the root's space. This replaces the zero angles passed to
    // addPrimitive.
    look->transform().setLocalRotation(glm::inverse(facing) * glm::quat(glm::radians(piece.euler)));
    auto* body = chunk->addComponent<Rigidbody>();
    body->mass = mass;
    body->drag = 0.6f;
    body->angularDrag = 0.8f;
    // The collider sits on the look, so that a board lies flat on the floor instead of rolling.
    if (piece.shape == PrimitiveShape::Sphere)
        look->addComponent<SphereCollider>()->radius = 0.5f;
    else
        look->addComponent<BoxCollider>()->size = glm::vec3(1.0f);
    // The chunks overlap the intact parts, so they stay inactive until the break; active ones
    // would show and fall before it.
    chunk->setActive(false);
    return chunk;
}

// A single burst with no steady emission: 24 particles at time zero, then nothing more, as looping
// is off and the rate is zero.
GameObject* addBreakEffect(Engine& engine, GameObject& root, const glm::vec3& color) {
    GameObject* fxObject = engine.createObject("break effect", &root);
    auto* fx = fxObject->addComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.1f;
    fx->rateOverTime = 0;
    fx->bursts = {{0.0f, 24}};
    // Matches the burst count. If the burst grows, raise this too, or the extra particles have no
    // room.
    fx->maxParticles = 24;
    // In world space the particles stay where they burst out, even if the prop's root moves on or
    // turns.
    fx->simulationSpace = SimulationSpace::World;
    fx->startLifetime = {0.3f, 0.7f};
    fx->startSpeed = {1.0f, 3.0f};
    fx->startSize = {0.03f, 0.08f};
    fx->startColor = glm::vec4(color, 1.0f);
    fx->gravityModifier = 0.8f;
    fx->shape = ParticleShape::Sphere;
    fx->shapeRadius = 0.08f;
    // The two keys differ in alpha alone, so the particles fade out over their lifetime instead of
    // vanishing at once.
    fx->setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0}));
    fxObject->setActive(false);
    return fxObject;
}

// These looks live at file scope because the pieces below keep their addresses.
const PartLook kGlass{hexColor(0x2E8B57), 0.9f, 96.0f};
const PartLook kLabel{hexColor(0xF2E6C9), 0.1f, 8.0f};
const PartLook kCap{hexColor(0xC9A227), 0.7f, 64.0f};
const PartLook kPlank{hexColor(0xB5833F), 0.1f, 12.0f};
const PartLook kBatten{hexColor(0x7A5226), 0.1f, 12.0f};
const PartLook kCabinet{hexColor(0x5B4636), 0.3f, 24.0f};
const PartLook kScreen{hexColor(0x8FD3FF), 0.9f, 96.0f, hexColor(0x2A6F99), false};
const PartLook kKnob{hexColor(0xD0D0D0), 0.6f, 48.0f};
const PartLook kRind{hexColor(0x2F7D32), 0.4f, 32.0f};
const PartLook kStripe{hexColor(0x1B5E20), 0.4f, 32.0f};
const PartLook kFlesh{hexColor(0xE8344E), 0.3f, 24.0f};

constexpr auto Box = PrimitiveShape::Box;
constexpr auto Cyl = PrimitiveShape::Cylinder;
constexpr auto Sph = PrimitiveShape::Sphere;

// Lying along +z, the way it flies: neck first.
Design bottle() {
    // The second number of a cylinder's scale is its length. The body, 0.2 long and centred at z =
    // -0.02, runs from -0.12 to 0.08, where the cone of the shoulder begins. The label is 0.005
    // wider than the glass so that it shows on top of it.
    Design d{{{Cyl, {0, 0, -0.02f}, {90, 0, 0}, {0.11f, 0.2f, 0.11f}, &kGlass},
              {Cyl, {0, 0, 0.02f}, {90, 0, 0}, {0.115f, 0.08f, 0.115f}, &kLabel},
              {PrimitiveShape::Cone, {0, 0, 0.11f}, {90, 0, 0}, {0.11f, 0.06f, 0.11f}, &kGlass},
              {Cyl, {0, 0, 0.16f}, {90, 0, 0}, {0.04f, 0.1f, 0.04f}, &kGlass},
              {Cyl, {0, 0, 0.215f}, {90, 0, 0}, {0.045f, 0.015f, 0.045f}, &kCap}},
             {},
             {0.55f, 0.9f, 0.65f},
             "glassBreak",
             0.04f,
             5.0f,
             0.0004f,
             4.0f};
    // Six shards in a ring of radius 0.045, one every 60 degrees, with z stepping through -0.08,
    // -0.03 and 0.02 twice. Shard 4 sits at 240 degrees with z = -0.03, since 4 % 3 is 1.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * float(i));
        d.chunks.push_back({Box, {0.045f * std::cos(a), 0.045f * std::sin(a), -0.08f + 0.05f * float(i % 3)},
                            {0, 0, 60.0f * float(i)}, {0.05f, 0.02f, 0.08f}, &kGlass});
    }
    // The neck comes off whole, as the seventh chunk.
    d.chunks.push_back({Cyl, {0, 0, 0.17f}, {90, 0, 0}, {0.04f, 0.08f, 0.04f}, &kGlass});
    return d;
}

Design crate() {
    Design d{{{Box, {0, 0, 0}, {}, {0.34f, 0.34f, 0.34f}, &kPlank}},
             {},
             {0.8f, 0.6f, 0.35f},
             "woodBreak",
             0.08f,
             9.0f,
             0.0008f,
             5.0f};
    // Dark battens along the edges of the four side faces, so it reads as a crate and not a box.
    for (float x : {-0.17f, 0.17f})
        for (float y : {-0.17f, 0.17f})
            d.intact.push_back({Box, {x, y, 0}, {}, {0.04f, 0.04f, 0.36f}, &kBatten});
    for (float z : {-0.17f, 0.17f}) {
        // At 45 degrees its 0.44 length covers about 0.31 each way, which stays inside the 0.34
        // face.
        d.intact.push_back({Box, {0, 0, z}, {0, 0, 45}, {0.05f, 0.44f, 0.02f}, &kBatten});
        for (float y : {-0.17f, 0.17f})
            d.intact.push_back({Box, {0, y, z}, {}, {0.36f, 0.04f, 0.04f}, &kBatten});
    }
    // The six boards fly off and the diagonal splits.
    d.chunks = {{Box, {0.16f, 0, 0}, {}, {0.03f, 0.32f, 0.32f}, &kPlank},
                {Box, {-0.16f, 0, 0}, {}, {0.03f, 0.32f, 0.32f}, &kPlank},
                {Box, {0, 0.16f, 0}, {}, {0.32f, 0.03f, 0.32f}, &kPlank},
                {Box, {0, -0.16f, 0}, {}, {0.32f, 0.03f, 0.32f}, &kPlank},
                {Box, {0, 0, 0.16f}, {}, {0.32f, 0.32f, 0.03f}, &kPlank},
                {Box, {0, 0, -0.16f}, {}, {0.32f, 0.32f, 0.03f}, &kPlank},
                {Box, {0.1f, 0.1f, 0.18f}, {0, 0, 45}, {0.05f, 0.22f, 0.02f}, &kBatten},
                {Box, {-0.1f, -0.1f, -0.18f}, {0, 0, 45}, {0.05f, 0.22f, 0.02f}, &kBatten}};
    return d;
}

// The screen faces back along -z, toward the launcher and the camera behind it.
Design television() {
    // The cabinet's front face is at z = 0.03 - 0.15 = -0.12. The screen and knobs are centred at
    // -0.125 and reach -0.135, so they stand out from it. The two aerials lean apart by 25 degrees
    // with their feet at the cabinet's top, y = 0.17.
    Design d{{{Box, {0, 0, 0.03f}, {}, {0.46f, 0.34f, 0.3f}, &kCabinet},
              {Box, {-0.04f, 0, -0.125f}, {}, {0.32f, 0.26f, 0.02f}, &kScreen},
              {Cyl, {0.17f, 0.07f, -0.125f}, {90, 0, 0}, {0.04f, 0.02f, 0.04f}, &kKnob},
              {Cyl, {0.17f, -0.03f, -0.125f}, {90, 0, 0}, {0.04f, 0.02f, 0.04f}, &kKnob},
              {Cyl, {-0.06f, 0.27f, 0.05f}, {0, 0, 25}, {0.012f, 0.22f, 0.012f}, &kKnob},
              {Cyl, {0.06f, 0.27f, 0.05f}, {0, 0, -25}, {0.012f, 0.22f, 0.012f}, &kKnob}},
             {},
             {0.6f, 0.9f, 1.0f},
             "tvBreak",
             0.12f,
             14.0f,
             0.0015f,
             5.0f};
    // Two sides, top, bottom and back. The front has no board, as the screen's pieces fill that
    // place.
    d.chunks = {{Box, {0.21f, 0, 0.03f}, {}, {0.04f, 0.34f, 0.3f}, &kCabinet},
                {Box, {-0.21f, 0, 0.03f}, {}, {0.04f, 0.34f, 0.3f}, &kCabinet},
                {Box, {0, 0.15f, 0.03f}, {}, {0.42f, 0.04f, 0.3f}, &kCabinet},
                {Box, {0, -0.15f, 0.03f}, {}, {0.42f, 0.04f, 0.3f}, &kCabinet},
                {Box, {0, 0, 0.17f}, {}, {0.42f, 0.3f, 0.03f}, &kCabinet}};
    // Four screen pieces around the screen's centre at x = -0.04: i % 2 picks the column and i < 2
    // the upper row. Piece 3 lands at x = 0.04, y = -0.06, turned by 60 degrees.
    for (int i = 0; i < 4; ++i)
        d.chunks.push_back({Box, {-0.04f + (i % 2 ? 0.08f : -0.08f), i < 2 ? 0.06f : -0.06f, -0.13f},
                            {0, 0, 20.0f * float(i)}, {0.14f, 0.11f, 0.015f}, &kScreen});
    return d;
}

Design watermelon() {
    Design d{{{Sph, {0, 0, 0}, {}, {0.3f, 0.3f, 0.38f}, &kRind}},
             {},
             {0.95f, 0.25f, 0.3f},
             "melonSplat",
             0.1f,
             10.0f,
             0.001f,
             4.0f};
    // Each stripe is a flattened ellipsoid through the centre, slightly larger than the rind, so
    // just its rim shows on both sides. Four of them, 45 degrees apart, make eight stripes.
    for (int i = 0; i < 4; ++i)
        d.intact.push_back({Sph, {0, 0, 0}, {0, 0, 45.0f * float(i)}, {0.31f, 0.04f, 0.385f}, &kStripe});
    // Red wedges with their rind, and a few pips of flesh.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * float(i));
        // Odd wedges sit toward the front and are flesh, even ones toward the back and are rind.
        // Wedge 1 is at about (0.045, 0.078, 0.06).
        const glm::vec3 at{0.09f * std::cos(a), 0.09f * std::sin(a), i % 2 ? 0.06f : -0.06f};
        d.chunks.push_back({Sph, at, {0, 0, 60.0f * float(i)}, {0.14f, 0.1f, 0.18f}, i % 2 ? &kFlesh : &kRind});
    }
    // Being straight above the centre, this piece is pushed straight up.
    d.chunks.push_back({Sph, {0, 0.03f, 0}, {}, {0.12f, 0.12f, 0.12f}, &kFlesh});
    return d;
}

// The watermelon is returned after the switch so that every path gives a design. A new shape needs
// a case here and another in addCollider, which would otherwise add no collider for it.
Design designOf(BreakableShape shape) {
    switch (shape) {
    case BreakableShape::Bottle:
        return bottle();
    case BreakableShape::Crate:
        return crate();
    case BreakableShape::Television:
        return television();
    case BreakableShape::Watermelon:
        break;
    }
    return watermelon();
}

// One simple collider stands for the whole intact prop; each chunk carries its own on its look.
void addCollider(GameObject& root, BreakableShape shape) {
    switch (shape) {
    case BreakableShape::Bottle: {
        auto* c = root.addComponent<CapsuleCollider>();
        // Half the glass body's 0.11 width. Direction 2 lays the capsule along z, as the bottle
        // lies.
        c->radius = 0.055f;
        c->height = 0.46f;
        c->direction = 2;
        c->center = {0, 0, 0.07f};
        return;
    }
    case BreakableShape::Crate:
        // Between the plank box's 0.34 and the 0.38 across the battens.
        root.addComponent<BoxCollider>()->size = glm::vec3(0.36f);
        return;
    case BreakableShape::Television: {
        auto* c = root.addComponent<BoxCollider>();
        // The cabinet's own box; the aerials stick out of it and do not collide.
        c->size = {0.46f, 0.34f, 0.3f};
        c->center = {0, 0, 0.03f};
        return;
    }
    case BreakableShape::Watermelon:
        // A compromise for the long melon: its half width is 0.15 and its half length 0.19.
        root.addComponent<SphereCollider>()->radius = 0.17f;
        return;
    }
}

// The root's rigid body of a thrown prop flies straight, as every pooled projectile does once the pool
// has taken it back (its return switches gravity off), and sweeps, being fast. Its chunks fall.
GameObject* breakableProjectile(Engine& engine, std::string name, const KindValues& values, BreakableShape shape,
                                float mass) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    auto* body = root->addComponent<Rigidbody>();
    body->mass = mass;
    body->drag = 0.05f;
    body->useGravity = false;
    body->continuous = true;
    addBreakableParts(engine, *root, shape);
    root->addComponent<game::arrow>(); // it pays on the body, and being breakable never sticks there
    auto* breakable = root->getComponent<game::destruction>();
    // Without the value the design's own strength stands, 5 for the crate for example.
    breakable->strength = values.number("strength", breakable->strength);
    return root;
}

} // namespace

void addBreakableParts(Engine& engine, GameObject& root, BreakableShape shape) {
    const Design d = designOf(shape);
    addCollider(root, shape);
    auto* breakable = root.addComponent<game::destruction>();
    breakable->ExplosionForce = d.explosionForce;
    breakable->ChunksRotation = d.chunksRotation;
    breakable->strength = d.strength;
    // Intact parts under one holder, so that hiding them is one switch.
    GameObject* intact = engine.createObject("intact", &root);
    // Each look is read through its pointer here, while the design is still at hand.
    for (const Piece& p : d.intact)
        addPrimitive(engine, intact, "part", p.shape, p.position, p.euler, p.scale, *p.look);
    breakable->HidingObjs = {intact};
    int index = 0;
    // Chunks hang on the root beside the holder and not under it, so hiding the holder does not
    // hide them.
    for (const Piece& p : d.chunks)
        breakable->Chunks.emplace_back(addChunk(engine, root, p, index++, d.chunkMass));
    breakable->FX = addBreakEffect(engine, root, d.fxColor);
    auto* sound = root.addComponent<AudioSource>();
    sound->clip = engine.resources().audioClip(std::string("sounds/") + d.sound);
    // Otherwise the break would be heard as soon as the prop appears.
    sound->playOnAwake = false;
}

std::vector<ProjectileKind> breakableProjectiles() {
    using Presence = ValueRule::Presence;
    // The four kinds share one rule: strength may be left out, and may be 1000 at most.
    const std::vector<ValueRule> values{{.key = "strength", .presence = Presence::Optional, .max = 1000}};
    auto kind = [&](const char* name, BreakableShape shape, float mass) {
        // The inner function outlives this call, so it captures shape and mass by value. Its last
        // parameter, the hit effect, is ignored, as the prop brings its own break effect.
        return ProjectileKind{name, values,
                              [shape, mass](Engine& e, std::string n, const KindValues& v, GameObject*) {
                                  return breakableProjectile(e, std::move(n), v, shape, mass);
                              }};
    };
    // These are the masses of the whole prop in flight, separate from a design's chunkMass.
    return {kind("bottle", BreakableShape::Bottle, 0.5f), kind("crate", BreakableShape::Crate, 1.5f),
            kind("television", BreakableShape::Television, 2.5f),
            kind("watermelon", BreakableShape::Watermelon, 2.0f)};
}

} // namespace content
