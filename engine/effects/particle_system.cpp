/*
 * Runs a particle effect on a pool whose live particles fill the front slots. An update first ages
 * and moves the existing particles and then advances the emission clock, so a particle spawned in
 * it starts at age zero and first moves in the next one. Moving and spawning only mark the
 * appearance stale; particles() settles colour and size from the ages when asked. Timed emission
 * and emit() share spawn, which never exceeds the pool.
 */
#include "engine/effects/particle_system.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9;
// Keeps a zero or negative duration from giving empty windows, which would never use up the
// frame's time.
constexpr double kShortestCycle = 1e-3;
constexpr int kMostCyclesPerUpdate = 1000; // a huge frame step skips emission rather than hanging
// Keeps age / lifetime finite when the lifetime picked is zero or negative.
constexpr float kShortestLifetime = 1e-4f;
const glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Emission {
    glm::vec3 position; // object-local
    glm::vec3 direction;
};

// An even z with an even angle spreads directions evenly, since slices of equal height have equal
// area on a sphere. A distance draw of 0.125 lands at half the radius, which encloses an eighth of
// the volume.
Emission sampleSphere(Random& random, float radius) {
    float z = random.range(-1.0f, 1.0f);
    float phi = random.range(0.0f, glm::two_pi<float>());
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 dir(s * std::cos(phi), s * std::sin(phi), z);
    float distance = radius * std::cbrt(random.value()); // uniform over the volume
    return {dir * distance, dir};
}

// With an angle of 30 and a first draw of 0.25, r is 0.5: the particle starts halfway out and
// tilts by 15 degrees.
Emission sampleCone(Random& random, float radius, float angleDegrees) {
    float r = std::sqrt(random.value()); // uniform over the disc
    float theta = random.range(0.0f, glm::two_pi<float>());
    glm::vec2 across(std::cos(theta), std::sin(theta));
    // Particles from the rim lean out by the full angle, those from the centre go straight ahead.
    float tilt = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f)) * r;
    glm::vec3 dir(std::sin(tilt) * across.x, std::sin(tilt) * across.y, std::cos(tilt));
    return {glm::vec3(across * (radius * r), 0.0f), dir};
}

} // namespace

// Equal bounds take no random number, so turning a constant into a range shifts the later draws
// from the shared generator.
float ValueRange::pick(Random& random) const {
    return min == max ? min : random.range(min, max);
}

void ParticleSystem::play() {
    live_->hasRun = true;
    if (live_->playing) return;
    live_->playing = true;
    live_->time = 0.0;
    // Drops the fraction owed from before a stop, so a restart emits like a first run.
    live_->emitCarry = 0.0;
}

void ParticleSystem::stop() {
    live_->playing = false;
}

// Only the count drops; the pool keeps its storage. Emission, if playing, carries on.
void ParticleSystem::clear() {
    live_->count = 0;
}

void ParticleSystem::emit(int n) {
    live_->hasRun = true;
    ensurePool();
    spawn(n);
}

// The span views the pool itself: later updates or emissions change what it shows, and resizing
// the pool can leave it dangling.
std::span<const Particle> ParticleSystem::particles() const {
    if (live_->appearanceStale) updateAppearance();
    return {live_->pool.data(), live_->count};
}

void ParticleSystem::updateAppearance() const {
    live_->appearanceStale = false;
    for (size_t i = 0; i < live_->count; ++i) {
        Particle& p = live_->pool[i];
        const float u = p.age / p.lifetime;
        p.color = startColor * colorOverLifetime.evaluate(u);
        p.size = p.startSize * sizeOverLifetime.evaluate(u);
    }
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
}

void ParticleSystem::awake() {
    ensurePool();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::update() {
    ensurePool();
    const double dt = engine().deltaTime();
    simulate(float(dt));
    if (live_->playing) runEmission(dt);
    if (stopAction == StopAction::Destroy && live_->hasRun && !isAlive() && !live_->destroyRequested) {
        // Keeps the request to one if update runs again before the object is gone.
        live_->destroyRequested = true;
        engine().destroy(&gameObject());
    }
}

// Called before each use so that a changed maxParticles takes effect. Shrinking drops the
// particles in the slots past the new capacity, whatever their age.
void ParticleSystem::ensurePool() {
    const size_t capacity = size_t(std::max(0, maxParticles));
    if (live_->pool.size() == capacity) return;
    live_->pool.resize(capacity);
    live_->count = std::min(live_->count, capacity);
}

glm::vec3 ParticleSystem::gravity() const {
    if (gravityModifier == 0.0f) return glm::vec3(0.0f);
    // Services live as long as the engine, so the world found once stays; none found is asked again.
    if (!live_->physics) live_->physics = engine().service<PhysicsWorld>();
    glm::vec3 g = (live_->physics ? live_->physics->gravity() : kDefaultGravity) * gravityModifier;
    if (simulationSpace == SimulationSpace::World || g == glm::vec3(0.0f)) return g;
    // Local particles live in the object's frame, scale included.
    glm::vec3 local = glm::inverse(transform().rotation()) * g;
    // With a y scale of 2 and no rotation, -9.81 becomes -4.905 here, and simulationToWorld
    // doubles it back. An axis scaled to almost nothing gets no gravity rather than a division by
    // zero.
    glm::vec3 scale = transform().lossyScale();
    for (int i = 0; i < 3; ++i)
        local[i] = std::abs(scale[i]) > 1e-6f ? local[i] / scale[i] : 0.0f;
    return local;
}

void ParticleSystem::simulate(float dt) {
    if (live_->count == 0) return;
    live_->appearanceStale = true;
    const glm::vec3 g = gravity();
    size_t i = 0;
    while (i < live_->count) {
        Particle& p = live_->pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, so the particle moved in gets its own step; the pool therefore keeps no
            // order by age.
            p = live_->pool[--live_->count]; // the last live particle takes the dead one's slot
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

// Splits the step at cycle ends. With a looping duration of 1, time at 0.9 and dt of 0.3, the
// windows are [0.9, 1.0) and [0, 0.2), so a burst at 0 fires in the second.
void ParticleSystem::runEmission(double dt) {
    const double cycle = std::max(double(duration), kShortestCycle);
    double remaining = dt;
    int cycles = 0;
    while (live_->playing && remaining > 0.0 && cycles < kMostCyclesPerUpdate) {
        // One window [t0, t1) inside the current cycle: each burst time falls in exactly one window.
        const double t0 = live_->time;
        // Zero when duration was shortened to below the current time; the cycle then ends at once.
        const double span = std::clamp(cycle - t0, 0.0, remaining);
        const double t1 = t0 + span;
        live_->emitCarry += double(std::max(0.0f, rateOverTime)) * span;
        // Ten a second for six 1/60 s frames owes 0.99999…: that particle is due now, not a frame late.
        double whole = std::floor(live_->emitCarry + kTimeEpsilon);
        live_->emitCarry -= whole;
        int n = int(whole);
        for (const ParticleBurst& b : bursts)
            if (double(b.time) >= t0 && double(b.time) < t1) n += std::max(0, b.count);
        spawn(n);
        live_->time = t1;
        remaining -= span;
        // The tolerance ends a cycle that rounding left just short, instead of leaving a sliver
        // for the next window.
        if (t1 >= cycle - kTimeEpsilon) {
            ++cycles;
            if (looping)
                live_->time = 0.0;
            else
                live_->playing = false;
        }
    }
}

// Particles beyond the free room are dropped, not postponed: runEmission has already taken them
// off the carry.
void ParticleSystem::spawn(int n) {
    const size_t room = live_->pool.size() - live_->count;
    const size_t count = std::min(room, size_t(std::max(0, n)));
    if (count == 0) return;
    live_->appearanceStale = true;
    Random& random = engine().random();
    const Transform& t = transform();
    const bool world = simulationSpace == SimulationSpace::World;
    for (size_t k = 0; k < count; ++k) {
        Particle& p = live_->pool[live_->count++];
        p.age = 0.0f;
        // The order of the draws from here on decides which particle gets which value, so
        // reordering them alters reproducible runs.
        p.lifetime = std::max(kShortestLifetime, startLifetime.pick(random));
        float speed = startSpeed.pick(random);
        p.startSize = startSize.pick(random);
        Emission e = shape == ParticleShape::Sphere ? sampleSphere(random, shapeRadius)
                                                    : sampleCone(random, shapeRadius, shapeAngle);
        // World particles take the object's pose only at birth and stay behind when it moves.
        // Their velocity is turned but not scaled.
        if (world) {
            p.position = t.transformPoint(e.position);
            p.velocity = t.rotation() * e.direction * speed;
        } else {
            p.position = e.position;
            p.velocity = e.direction * speed;
        }
    }
}

void ParticleSystem::fields(FieldVisitor& v) {
    auto range = [&v](const char* name, ValueRange& r) {
        // The pair is stored back after the visit, so a visitor that writes to it changes the
        // range.
        glm::vec2 mm(r.min, r.max);
        v(name, mm);
        r = ValueRange(mm.x, mm.y);
    };
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    range("startLifetime", startLifetime);
    range("startSpeed", startSpeed);
    range("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    v("maxParticles", maxParticles);
    v("stopAction", stopAction);
    v("rateOverTime", rateOverTime);
    // Shown as (time, count) pairs; visited in place, since copies of effects pass through here.
    v.beginArray("bursts", bursts.size());
    for (const ParticleBurst& b : bursts) {
        glm::vec2 entry(b.time, float(b.count));
        v.visit(nullptr, entry);
    }
    v.endArray();
    v("shape", shape);
    v("shapeRadius", shapeRadius);
    v("shapeAngle", shapeAngle);
    // Copies, so a visitor that writes to them leaves the live state alone.
    bool playing = live_->playing;
    int count = particleCount();
    v("playing", playing);
    v("particleCount", count);
}

} // namespace engine
