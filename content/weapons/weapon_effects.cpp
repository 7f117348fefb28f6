/*
 * Builds two one-shot particle templates that share one burst setup and differ in shape, speed,
 * size and lifetime. The shared helper adds the particle system and returns it, so it must run
 * before a builder tunes anything. The list at the end ties each builder to its name in the data
 * and to the title its copies carry.
 */
#include "content/weapons/weapon_effects.h"

#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"

namespace content {

using namespace engine;

namespace {

ParticleSystem& addBurst(GameObject& root, int count, float duration) {
    auto* fx = root.addComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = duration;
    fx->rateOverTime = 0;
    // With a rate of 0, this burst at time zero is the only source of particles, so maxParticles
    // needs to be no larger than its count.
    fx->bursts = {{0.0f, count}};
    fx->maxParticles = count;
    fx->simulationSpace = SimulationSpace::World;
    fx->stopAction = StopAction::Destroy;
    return *fx;
}

} // namespace

GameObject* buildMuzzleEffect(Engine& engine, std::string name, const glm::vec3& color) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    ParticleSystem& fx = addBurst(*root, 10, 0.05f);
    fx.startLifetime = {0.06f, 0.14f};
    fx.startSpeed = {1.5f, 3.5f};
    fx.startSize = {0.03f, 0.07f};
    fx.startColor = glm::vec4(color, 1.0f);
    fx.shape = ParticleShape::Cone;
    fx.shapeRadius = 0.02f;
    fx.shapeAngle = 18.0f;
    // Both ends are white and only alpha falls from 1 to 0, so the sparks fade without shifting
    // hue.
    fx.setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0}));
    fx.sizeOverLifetime = FloatCurve::linear(1.0f, 0.3f);
    return root;
}

GameObject* buildHitEffect(Engine& engine, std::string name, const glm::vec3& color) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    ParticleSystem& fx = addBurst(*root, 14, 0.1f);
    fx.startLifetime = {0.2f, 0.4f};
    fx.startSpeed = {0.8f, 2.2f};
    fx.startSize = {0.02f, 0.05f};
    fx.startColor = glm::vec4(color, 1.0f);
    fx.gravityModifier = 0.4f;
    fx.shape = ParticleShape::Sphere;
    fx.shapeRadius = 0.03f;
    fx.setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {1, 1, 1, 0}));
    return root;
}

std::vector<EffectKind> weaponEffects() {
    return {{"muzzleFlash", "muzzle flash", buildMuzzleEffect}, {"hitSparks", "hit sparks", buildHitEffect}};
}

} // namespace content
