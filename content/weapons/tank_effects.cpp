/*
 * Describes one particle burst as a template builder, tinted by the colour it is given, and offers
 * it as an effect kind.
 */
#include "content/weapons/tank_effects.h"

#include "engine/core/engine.h"
#include "engine/effects/particle_system.h"

namespace content {

using namespace engine;

namespace {

GameObject* buildCannonBlast(Engine& engine, std::string name, const glm::vec3& color) {
    GameObject* root = engine.createTemplateRoot(std::move(name));
    auto* fx = root->addComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = 0.08f;
    fx->rateOverTime = 0;
    fx->bursts = {{0.0f, 36}};
    // Keep this at least as large as the burst: the cap would cut a bigger one, and with a rate of
    // 0 nothing else emits.
    fx->maxParticles = 36;
    // Particles stay in the world once emitted, so they do not follow a moving barrel.
    fx->simulationSpace = SimulationSpace::World;
    fx->stopAction = StopAction::Destroy;
    fx->startLifetime = {0.12f, 0.4f};
    fx->startSpeed = {1.5f, 6.0f};
    fx->startSize = {0.08f, 0.22f};
    fx->startColor = glm::vec4(color, 1.0f);
    fx->shape = ParticleShape::Cone;
    fx->shapeRadius = 0.06f;
    fx->shapeAngle = 28.0f;
    fx->setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {0.35f, 0.32f, 0.3f, 0}));
    fx->sizeOverLifetime = FloatCurve::linear(0.7f, 1.4f);
    return root;
}

} // namespace

EffectKind cannonBlast() {
    return {"cannonBlast", "cannon blast", buildCannonBlast};
}

} // namespace content
