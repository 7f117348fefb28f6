#include "content/weapons/fx_particle_projectiles.h"

#include "content/models/model_builder.h"
#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/weapons/bullet.h"
#include "game/weapons/effects/arcane_projectile_script.h"
#include "game/weapons/effects/facet_projectile_script.h"
#include "game/weapons/effects/retro_projectile_script.h"
#include "game/weapons/helpers/destroy_me.h"
#include "game/weapons/helpers/instantiate_effect_caller.h"
#include "game/weapons/helpers/particle_color_changer.h"

namespace content {

using namespace engine;

namespace {

// The colours of one projectile: its glow, the bright heart of it and what it leaves behind.
struct Palette {
    glm::vec3 glow;
    glm::vec3 core;
    glm::vec3 trail;
};

const Palette kArcane{hexColor(0x9B5CFF), hexColor(0xF0E0FF), hexColor(0x5E2BFF)};
const Palette kFacet{hexColor(0x3DFFB5), hexColor(0xE8FFF6), hexColor(0x00C2A8)};
const Palette kRetro{hexColor(0xFF4FA3), hexColor(0xFFF07A), hexColor(0xFF8A1F)};

Gradient fadeOut() {
    return Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0});
}

ParticleSystem& addSystem(GameObject& object, const glm::vec3& color, float size, ValueRange lifetime) {
    auto* fx = object.addComponent<ParticleSystem>();
    fx->startColor = glm::vec4(color, 1.0f);
    fx->startSize = {size * 0.8f, size * 1.2f};
    fx->startLifetime = lifetime;
    fx->startSpeed = 0.0f;
    fx->shape = ParticleShape::Sphere;
    fx->shapeRadius = 0.01f;
    fx->setColorOverLifetime(fadeOut());
    return *fx;
}

// A one-off burst that lives on as an empty object until somebody destroys it.
ParticleSystem& addBurst(GameObject& object, const glm::vec3& color, int count, float size, ValueRange speed,
                         ValueRange lifetime) {
    ParticleSystem& fx = addSystem(object, color, size, lifetime);
    fx.looping = false;
    fx.duration = 0.05f;
    fx.rateOverTime = 0;
    fx.bursts = {{0.0f, count}};
    fx.maxParticles = count;
    fx.startSpeed = speed;
    fx.simulationSpace = SimulationSpace::World;
    fx.sizeOverLifetime = FloatCurve::linear(1.0f, 0.2f);
    return fx;
}

// A burst that goes when its last particle has.
GameObject* pieceTemplate(Engine& engine, std::string name, const glm::vec3& color, int count, float size,
                          ValueRange speed, ValueRange lifetime, ParticleShape shape) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    ParticleSystem& fx = addBurst(*root, color, count, size, speed, lifetime);
    fx.shape = shape;
    fx.shapeAngle = 60.0f;
    fx.stopAction = StopAction::Destroy;
    return root;
}

// The glow that is the projectile, with a dense trail and a spray of sparks trailing it in the world.
struct Body {
    GameObject* root;
    GameObject* trail;
    GameObject* sparks;
};

Body bodyTemplate(Engine& engine, const std::string& name, const Palette& look) {
    GameObject* root = engine.createTemplateRoot(name + " body");
    ParticleSystem& glow = addSystem(*root, look.glow, 0.32f, {0.12f, 0.2f});
    glow.rateOverTime = 60;
    glow.maxParticles = 16;
    glow.simulationSpace = SimulationSpace::Local;
    addPrimitive(engine, root, "Core", PrimitiveShape::Sphere, {}, {}, glm::vec3(0.11f),
                 {look.core, 0.0f, 1.0f, look.core, false})
        ->getComponent<MeshRenderer>()
        ->material.unlit = true;

    GameObject* trail = engine.createObject("Trail", root);
    // A system emits once a frame, where its object is then: one puff a frame, each big enough to
    // overlap the last at the projectile's speed, makes a solid trail. Its pool stays small enough for
    // the engine's recycled blocks, so a copy costs the heap nothing.
    ParticleSystem& stream = addSystem(*trail, look.trail, 0.2f, {0.35f, 0.5f});
    stream.rateOverTime = 60;
    stream.maxParticles = 32;
    stream.simulationSpace = SimulationSpace::World;
    stream.sizeOverLifetime = FloatCurve::linear(1.0f, 0.1f);

    GameObject* sparks = engine.createObject("Spark Trail", root);
    ParticleSystem& spray = addSystem(*sparks, look.core, 0.06f, {0.25f, 0.5f});
    spray.rateOverTime = 50;
    spray.maxParticles = 30;
    spray.startSpeed = {0.2f, 0.8f};
    spray.gravityModifier = 0.3f;
    spray.simulationSpace = SimulationSpace::World;
    return {root, trail, sparks};
}

GameObject* muzzleTemplate(Engine& engine, const std::string& name, const Palette& look) {
    GameObject* root = engine.createTemplateRoot(name + " muzzle flash");
    ParticleSystem& fx = addBurst(*root, look.glow, 18, 0.12f, {1.0f, 3.0f}, {0.08f, 0.2f});
    fx.shape = ParticleShape::Cone;
    fx.shapeAngle = 35.0f;
    addBurst(*engine.createObject("Flare", root), look.core, 1, 0.45f, 0.0f, 0.08f);
    return root;
}

// The impact pieces stand along the effect's up axis, which the script turns as its variant says: a
// cone spray on a child whose forward is that up.
GameObject* upwardChild(Engine& engine, GameObject& root, const char* name) {
    GameObject* child = engine.createObject(name, &root);
    child->transform().setLocalEulerAngles({-90, 0, 0});
    return child;
}

// A flash, then a ring of sparks standing on the up axis, then slow embers, spawned one after the
// other by a chain.
GameObject* arcaneImpact(Engine& engine, const std::string& name, const Palette& look) {
    GameObject* root = engine.createTemplateRoot(name + " impact");
    auto* chain = root->addComponent<game::instantiateEffectCaller>();
    chain->timeLimit = 10; // once in the 5 s the impact lives
    GameObject* up = upwardChild(engine, *root, "Ring Point");
    GameObject* ring = pieceTemplate(engine, name + " impact ring", look.glow, 32, 0.12f, {2.5f, 3.2f},
                                     {0.25f, 0.35f}, ParticleShape::Cone);
    ring->getComponent<ParticleSystem>()->shapeAngle = 80.0f;
    ring->getComponent<ParticleSystem>()->stopAction = StopAction::None;
    ring->addComponent<game::destroyMe>()->deathtimer = 0.6f; // its particles are gone by then
    chain->chainEffectList = {
        {{},
         0.0f,
         pieceTemplate(engine, name + " impact flash", look.core, 12, 0.45f, {0.2f, 0.6f}, {0.08f, 0.14f},
                       ParticleShape::Sphere),
         &root->transform()},
        {{}, 0.06f, ring, &up->transform()},
        {{},
         0.18f,
         pieceTemplate(engine, name + " impact embers", look.trail, 20, 0.1f, {0.4f, 1.2f}, {0.5f, 0.9f},
                       ParticleShape::Cone),
         &up->transform()},
    };
    return root;
}

GameObject* facetImpact(Engine& engine, const std::string& name, const Palette& look) {
    GameObject* root = engine.createTemplateRoot(name + " impact");
    GameObject* up = upwardChild(engine, *root, "Shards");
    ParticleSystem& shards = addBurst(*up, look.glow, 30, 0.12f, {1.5f, 3.5f}, {0.3f, 0.5f});
    shards.shape = ParticleShape::Cone;
    shards.shapeAngle = 30.0f;
    shards.gravityModifier = 0.6f;
    addBurst(*root, look.core, 8, 0.35f, {0.1f, 0.4f}, {0.1f, 0.18f});
    return root;
}

// Built in plain white and coloured by its changer, the way one burst serves several looks.
GameObject* retroImpact(Engine& engine, const std::string& name, const Palette& look) {
    GameObject* root = engine.createTemplateRoot(name + " impact");
    GameObject* up = upwardChild(engine, *root, "Fountain");
    ParticleSystem& fountain = addBurst(*up, glm::vec3(1), 34, 0.13f, {1.8f, 3.0f}, {0.35f, 0.6f});
    fountain.shape = ParticleShape::Cone;
    fountain.shapeAngle = 25.0f;
    fountain.gravityModifier = 0.8f;
    ParticleSystem& pop = addBurst(*root, glm::vec3(1), 10, 0.4f, {0.2f, 0.5f}, {0.1f, 0.2f});
    auto* changer = root->addComponent<game::particleColorChanger>();
    changer->applyChanges = true;
    changer->colorChangeList = {
        {"fountain",
         {&fountain},
         Gradient({{look.core, 0.0f}, {look.glow, 0.4f}, {look.trail, 1.0f}}, {{1, 0}, {1, 0.6f}, {0, 1}})},
        {"pop", {&pop}, Gradient({{look.core, 0.0f}, {look.glow, 1.0f}}, {{1, 0}, {0, 1}})},
    };
    return root;
}

// A small bullet with no gravity that the script turns into its glow; it flies slower than a slug, so
// that its trails show.
GameObject* projectileRoot(Engine& engine, std::string name, const KindValues& values) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    auto* body = root->addComponent<Rigidbody>();
    body->mass = 0.05f;
    body->drag = 0.0f;
    body->useGravity = false;
    body->continuous = true;
    root->addComponent<SphereCollider>()->radius = 0.05f;
    auto* b = root->addComponent<game::bullet>();
    b->forceCount = values.number("forceCount");
    b->scoreAtk = values.whole("scoreAtk", b->scoreAtk);
    return root;
}

void fillIn(Engine& engine, const std::string& name, const Palette& look, game::ProjectileParticles& p,
            GameObject* impact, bool listsSparks) {
    Body body = bodyTemplate(engine, name, look);
    p.projectileParticle = body.root;
    p.muzzleParticle = muzzleTemplate(engine, name, look);
    p.impactParticle = impact;
    p.trailParticles = {body.trail};
    if (listsSparks) p.trailParticles.push_back(body.sparks);
}

GameObject* arcaneProjectile(Engine& engine, std::string name, const KindValues& values, GameObject*) {
    GameObject* root = projectileRoot(engine, name, values);
    auto* script = root->addComponent<game::ArcaneProjectileScript>();
    script->impactNormal = {0, 0, 1}; // back toward the shooter
    fillIn(engine, name, kArcane, script->particles, arcaneImpact(engine, name, kArcane), true);
    return root;
}

GameObject* facetProjectile(Engine& engine, std::string name, const KindValues& values, GameObject*) {
    GameObject* root = projectileRoot(engine, name, values);
    auto* script = root->addComponent<game::FacetProjectileScript>();
    script->colliderRadius = 0.05f;
    fillIn(engine, name, kFacet, script->particles, facetImpact(engine, name, kFacet), false);
    return root;
}

GameObject* retroProjectile(Engine& engine, std::string name, const KindValues& values, GameObject*) {
    GameObject* root = projectileRoot(engine, name, values);
    auto* script = root->addComponent<game::RetroProjectileScript>();
    script->impactNormal = {0, 1, 0}; // a fountain, whatever it hit
    fillIn(engine, name, kRetro, script->particles, retroImpact(engine, name, kRetro), false);
    return root;
}

engine::Component* takenByBullet(GameObject& projectile) {
    return projectile.getComponent<game::bullet>();
}

} // namespace

std::vector<ProjectileKind> particleProjectiles() {
    // The gun hands its force and score to the bullet at every launch, as it does to a slug.
    const std::vector<ValueRule> values = {
        {.key = "forceCount", .max = 1e6},
        {.key = "scoreAtk",
         .type = ValueRule::Type::WholeNumber,
         .presence = ValueRule::Presence::Conditional,
         .max = maxScoreAtk,
         .takenBy = takenByBullet},
    };
    return {
        {"arcane", values, arcaneProjectile},
        {"facet", values, facetProjectile},
        {"retro", values, retroProjectile},
    };
}

} // namespace content
