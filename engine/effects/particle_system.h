// ParticleSystem: a CPU particle simulation for the game's effects (blood, sparks, confetti, smoke).
// It emits over time and in bursts from a sphere or a cone, ages particles under gravity, colours
// them by a gradient and scales them by a curve over their lifetime; the renderer draws the live
// particles as billboards. Simulated in update with game time and the shared random generator, so a
// headless run is reproducible. Particles live in a fixed pool of `maxParticles`: emitting never
// allocates. With `stopAction = Destroy` an effect removes its object once it has finished and its
// last particle has died. A particle's colour and size follow from its age: they are worked out
// when somebody looks at the particles (the renderer, once a frame), not in every update, so a
// headless run never pays for them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/recycling_allocator.h"
#include "engine/core/runtime_state.h"
#include "engine/effects/float_curve.h"
#include "engine/effects/gradient.h"

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class PhysicsWorld;
class Random;

// A value drawn uniformly from [min, max] for each particle; a single number is a constant.
struct ValueRange {
    float min = 0.0f;
    float max = 0.0f;
    ValueRange() = default;
    ValueRange(float constant) : min(constant), max(constant) {}
    ValueRange(float lo, float hi) : min(lo), max(hi) {}
    float pick(Random& random) const;
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle of the system
    int count = 0;
};

enum class ParticleShape { Sphere, Cone };
enum class SimulationSpace { Local, World };
enum class StopAction { None, Destroy };

struct Particle {
    glm::vec3 position{0.0f}; // in the simulation space
    glm::vec3 velocity{0.0f};
    float size = 1.0f;     // start size × size over lifetime
    glm::vec4 color{1.0f}; // start colour × colour over lifetime
    float age = 0.0f;      // seconds
    float lifetime = 1.0f; // seconds
    float startSize = 1.0f;
};

class ParticleSystem final : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // --- Main ---------------------------------------------------------------------------------
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; // plays whenever the component is enabled
    ValueRange startLifetime{5.0f};
    ValueRange startSpeed{5.0f};
    ValueRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // × the physics world's gravity (9.81 m/s² down without one)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;

    // --- Emission -------------------------------------------------------------------------------
    float rateOverTime = 10.0f; // particles per second while playing
    RecycledVector<ParticleBurst> bursts;

    // --- Shape ------------------------------------------------------------------------------------
    // Sphere: from anywhere inside the radius, outwards. Cone: from a disc of `shapeRadius` across
    // the object's forward (+z), spreading up to `shapeAngle` degrees from it towards the rim.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;

    // --- Over lifetime (t = age / lifetime) -----------------------------------------------------
    Gradient colorOverLifetime;  // multiplies startColor
    FloatCurve sizeOverLifetime; // multiplies startSize
    void setColorOverLifetime(Gradient gradient) { colorOverLifetime = std::move(gradient); }

    // --- Control ----------------------------------------------------------------------------------
    // Starts a new cycle of emission (nothing when already playing).
    void play();
    // Stops emitting; live particles carry on until they die.
    void stop();
    // Removes every live particle at once.
    void clear();
    // Emits n particles now, playing or not (as many as the pool has room for).
    void emit(int n);

    bool isPlaying() const { return live_->playing; }
    // Playing, or still showing particles.
    bool isAlive() const { return live_->playing || live_->count > 0; }
    int particleCount() const { return int(live_->count); }
    // The live particles, their colours and sizes brought up to date first.
    std::span<const Particle> particles() const;
    // Seconds into the current cycle.
    double systemTime() const { return live_->time; }
    // Maps particle positions to the world: the object's transform in local space, identity in world.
    glm::mat4 simulationToWorld() const;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void ensurePool();
    void spawn(int n);
    void simulate(float dt);
    void runEmission(double dt);
    void updateAppearance() const;
    glm::vec3 gravity() const;

    // A copy (instantiate) starts with no particles and plays on its own awake.
    struct Live {
        RecycledVector<Particle> pool; // sized to maxParticles; the first `count` are alive
        size_t count = 0;
        double time = 0.0;
        double emitCarry = 0.0; // fractional particles owed by rateOverTime
        bool playing = false;
        bool hasRun = false; // played or emitted at least once: only then may stopAction fire
        bool destroyRequested = false;
        bool appearanceStale = false;          // ages changed since colours and sizes were last worked out
        const PhysicsWorld* physics = nullptr; // looked up on the first step that needs gravity
    };
    // Mutable: particles() fills in colours and sizes on the first look after a change.
    mutable RuntimeState<Live> live_;
};

} // namespace engine
