// The particle system on a real engine: bursts and rates, lifetimes, gravity, colour and size over
// lifetime, looping and one-shot lives, the pool cap, and effects that remove themselves.
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_system.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so ages and cycle times land on their keys exactly.
constexpr double kDt = 0.125;

struct ParticleTest : ::testing::Test {
    Engine engine;
    // A system that emits only what a test asks for, with particles that outlive the test.
    ParticleSystem* makeSystem(const char* name = "Effect") {
        GameObject* o = engine.createObject(name);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 100;
        // Unit speed lets the sphere test expect velocities of length 1.
        ps->startSpeed = 1;
        return ps;
    }
    // Eight frames of the default step make exactly one second.
    void frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

TEST_F(ParticleTest, BurstsFireOncePerCycleAndRatesAccumulate) {
    ParticleSystem* ps = makeSystem();
    ps->duration = 1;
    ps->bursts = {{0.0f, 30}, {0.5f, 10}};
    frames(1); // [0, 0.125): the burst at 0
    EXPECT_EQ(ps->particleCount(), 30);
    frames(3); // up to 0.5, not including it
    EXPECT_EQ(ps->particleCount(), 30);
    frames(1);
    EXPECT_EQ(ps->particleCount(), 40);
    frames(3); // end of the first cycle
    EXPECT_EQ(ps->particleCount(), 40);
    frames(1); // second cycle starts with its own burst at 0
    EXPECT_EQ(ps->particleCount(), 70);

    ParticleSystem* steady = makeSystem("Steady");
    steady->rateOverTime = 10; // 1.25 a frame: the quarters add up
    frames(8);
    EXPECT_EQ(steady->particleCount(), 10);
    frames(4, 1.0 / 60.0); // 4/60 s more: 0.67 of a particle owed, none emitted yet
    EXPECT_EQ(steady->particleCount(), 10);
    // Six short frames make 0.1 s, which at 10 a second is one whole particle. It appears only if
    // the fraction is carried from frame to frame.
    frames(2, 1.0 / 60.0);
    EXPECT_EQ(steady->particleCount(), 11);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = makeSystem();
    ps->startLifetime = 1.0f;
    // emit() adds its particles at once, at age 0 and outside any frame, so seven frames bring
    // them to 0.875. Reaching the lifetime counts as dead: at age 1.0 all twelve go.
    ps->emit(12);
    frames(7);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.875f);
    frames(1); // age 1.0
    EXPECT_EQ(ps->particleCount(), 0);

    // A pair is a range from which each particle draws its own lifetime.
    ps->startLifetime = {0.25f, 0.75f};
    ps->emit(200);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.25f);
        EXPECT_LE(p.lifetime, 0.75f);
    }
    frames(1);
    EXPECT_EQ(ps->particleCount(), 200) << "none lives shorter than 0.25 s";
    frames(2);
    // The age is 0.375 here and 0.625 at the next count. With lifetimes spread evenly over 0.25 to
    // 0.75 about a quarter and then three quarters are gone, so the strict comparisons below have
    // plenty of room with 200 particles.
    const int early = ps->particleCount();
    frames(2);
    const int late = ps->particleCount();
    EXPECT_LT(early, 200);
    EXPECT_LT(late, early);
    EXPECT_GT(late, 0);
    frames(1); // 0.75 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityPullsParticlesDownInWorldAndLocalSpace) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        // Each space gets an engine of its own, so the second pass starts from nothing.
        Engine e;
        GameObject* o = e.createObject("Drop");
        o->transform().setPosition({0, 10, 0});
        o->transform().setEulerAngles({0, 0, 180}); // upside down: local "down" is world up
        auto* ps = o->addComponent<ParticleSystem>();
        // The emission rate is left at its default here, so not playing is what keeps the pool at
        // the single particle from emit(), which works on a system that isn't playing.
        ps->playOnAwake = false;
        ps->simulationSpace = space;
        // No speed and no radius: the particle starts at rest on the object's position and only
        // gravity moves it.
        ps->startSpeed = 0;
        ps->startLifetime = 100;
        ps->shapeRadius = 0;
        ps->gravityModifier = 2;
        ps->emit(1);
        const int n = 8;
        for (int i = 0; i < n; ++i)
            e.frame(kDt);
        const Particle& p = ps->particles()[0];
        // Positions are stored in simulation space. Converting them lets both passes share one
        // expected value, and with the object upside down a local simulation that left gravity
        // unrotated would send the particle up.
        glm::vec3 world = glm::vec3(ps->simulationToWorld() * glm::vec4(p.position, 1));
        // Semi-implicit Euler: v_k = g·k·dt, y_n = g·dt²·n(n+1)/2.
        const float g = -9.81f * 2;
        // The fall is 19.62 * 0.015625 * 36 = 11.036, so y ends near -1.036. The exact parabola
        // would give 0.19, far outside the tolerance: changing the integration order or scheme
        // breaks this line.
        EXPECT_NEAR(world.y, 10 + g * float(kDt * kDt) * n * (n + 1) / 2, 1e-3f) << int(space);
        EXPECT_NEAR(world.x, 0, 1e-4f);
        EXPECT_NEAR(world.z, 0, 1e-4f);
    }

    ParticleSystem* still = makeSystem();
    still->startSpeed = 0;
    still->shapeRadius = 0;
    still->emit(1);
    frames(8);
    EXPECT_EQ(still->particles()[0].position, glm::vec3(0));
}

TEST_F(ParticleTest, ShapesEmitInsideTheirVolumeAndAlongTheConeAxis) {
    ParticleSystem* cone = makeSystem("Cone");
    // World space lets positions and velocities be compared with world axes directly.
    cone->simulationSpace = SimulationSpace::World;
    cone->transform().setEulerAngles({0, 90, 0}); // forward is +x
    cone->shapeAngle = 20;
    cone->shapeRadius = 0.5f;
    cone->emit(300);
    // The cosine falls as the angle grows, so the cone's edge is a lower bound. The small slack
    // absorbs rounding.
    const float minCos = std::cos(glm::radians(20.0f)) - 1e-5f;
    float widest = 1;
    for (const Particle& p : cone->particles()) {
        float c = glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0));
        EXPECT_GE(c, minCos);
        widest = std::min(widest, c);
        EXPECT_NEAR(p.position.x, 0, 1e-5f) << "starts on the base disc";
        EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
    }
    // Without this a thin jet along the axis would pass the bound above. At least one of the 300
    // must leave between 15 and 20 degrees from the axis.
    EXPECT_LT(widest, std::cos(glm::radians(15.0f))) << "the spread reaches towards the full angle";

    ParticleSystem* sphere = makeSystem("Sphere");
    sphere->shape = ParticleShape::Sphere;
    sphere->shapeRadius = 2;
    sphere->emit(300);
    glm::vec3 mean(0);
    for (const Particle& p : sphere->particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-5f);
        mean += glm::normalize(p.velocity);
    }
    // Even directions nearly cancel out: the mean of 300 unit vectors is typically about 1 /
    // sqrt(300) = 0.06 long. Emitting into one hemisphere only would give about 0.5.
    EXPECT_LT(glm::length(mean / 300.0f), 0.2f) << "outwards in every direction";
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLifetime) {
    ParticleSystem* ps = makeSystem();
    ps->startLifetime = 1.0f;
    ps->startColor = {1.0f, 0.5f, 0.25f, 1.0f};
    ps->startSize = 2.0f;
    ps->setColorOverLifetime(Gradient::between({1, 1, 1, 1}, {0, 0, 0, 0}));
    ps->sizeOverLifetime = FloatCurve::linear(1.0f, 0.0f);
    ps->emit(1);
    // The colour is already set at emission, before any step has run; the gradient is white at 0
    // and changes nothing.
    EXPECT_EQ(ps->particles()[0].color, ps->startColor);
    // At age 0.5 of 1.0 both curves give 0.5. They multiply the start values, so the colour halves
    // in each channel and the size goes from 2 to 1.
    frames(4); // half-way through its life
    const Particle& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.25f);
    EXPECT_FLOAT_EQ(p.color.b, 0.125f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 1.0f);

    // Code can swap the gradient while particles live; they take it on their next step.
    ps->colorOverLifetime = Gradient({{{0, 1, 0}, 0.0f}}, {});
    frames(1);
    // The gradient is applied to the start colour, not to the last one shown: green returns from
    // 0.25 to 0.5 * 1. Alpha is 1 again because the new gradient has no alpha keys.
    EXPECT_EQ(ps->particles()[0].color, glm::vec4(0, 0.5f, 0, 1));
}

TEST_F(ParticleTest, LoopingSystemsLiveOnAndOneShotsFinish) {
    ParticleSystem* loop = makeSystem("Loop");
    loop->duration = 0.5f;
    loop->startLifetime = 0.25f;
    loop->bursts = {{0.0f, 5}};
    ParticleSystem* once = makeSystem("Once");
    once->looping = false;
    once->duration = 1.0f;
    once->startLifetime = 0.25f;
    once->bursts = {{0.0f, 5}};
    frames(1);
    EXPECT_TRUE(once->isPlaying());
    // A particle born inside a frame ends that frame at age 0, so the burst of the first frame is
    // 0.25 s old, and dead, after the third.
    frames(2);
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_TRUE(once->isAlive()) << "still emitting until its duration is over";
    frames(5); // 1.0 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(once->isAlive());
    // Ten more seconds are twenty cycles of the looping system.
    frames(80);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->isAlive());
    EXPECT_FALSE(once->isAlive());

    // Stopping ends emission; the particles still showing keep it alive until they die.
    loop->startLifetime = 0.5f;
    loop->stop();
    // emit() still works after stop(). These three take the new lifetime of 0.5 and die in the
    // fourth frame, which leaves the pool empty for the exact count after play().
    loop->emit(3);
    EXPECT_TRUE(loop->isAlive());
    frames(4);
    EXPECT_FALSE(loop->isAlive());
    loop->play();
    frames(1);
    EXPECT_EQ(loop->particleCount(), 5) << "play starts a fresh cycle with its burst";
    loop->clear();
    EXPECT_EQ(loop->particleCount(), 0);
}

TEST_F(ParticleTest, DestroyStopActionRemovesTheObjectAfterTheLastParticleDied) {
    ParticleSystem* ps = makeSystem("Blood");
    ps->looping = false;
    ps->duration = 0.25f;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 8}};
    ps->stopAction = StopAction::Destroy;
    // ps dangles once its object is destroyed. The Ref turns false instead, so it is what the
    // checks after that point must use.
    Ref<GameObject> effect(&ps->gameObject());
    // This one emits nothing and finishes as soon as its duration is over; only the stop action
    // differs in what happens next.
    ParticleSystem* kept = makeSystem("Kept");
    kept->looping = false;
    kept->duration = 0.25f;
    kept->startLifetime = 0.5f;
    Ref<GameObject> keptRef(&kept->gameObject());
    ParticleSystem* idle = makeSystem("NeverPlayed");
    idle->playOnAwake = false;
    idle->stopAction = StopAction::Destroy;
    Ref<GameObject> idleRef(&idle->gameObject());

    frames(2); // emission over at 0.25 s, particles aged 0.125
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(effect);
    frames(2); // aged 0.375
    EXPECT_TRUE(effect);
    EXPECT_EQ(ps->particleCount(), 8);
    // The burst was born in the first frame at age 0, so the fifth brings it to 0.5, its lifetime.
    // ps must not be used from here on.
    frames(1); // the last particles die in this frame's update; the object goes at its end
    EXPECT_FALSE(effect);
    frames(10);
    EXPECT_TRUE(keptRef) << "stopAction none keeps the object";
    EXPECT_TRUE(idleRef) << "a system that never played has not finished anything";
}

TEST_F(ParticleTest, MaxParticlesCapsThePoolWithoutGrowingIt) {
    ParticleSystem* ps = makeSystem();
    ps->maxParticles = 20;
    ps->bursts = {{0.0f, 50}};
    frames(1);
    // The 30 particles beyond the cap are dropped, and with lifetimes of 100 s no slot becomes
    // free later.
    EXPECT_EQ(ps->particleCount(), 20);
    const Particle* pool = ps->particles().data();
    ps->emit(10);
    ps->rateOverTime = 1000;
    // Half a second at 1000 a second asks for 500 particles of a full pool.
    frames(4);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_EQ(ps->particles().data(), pool) << "the pool never reallocates while emitting";
    ps->clear();
    ps->emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->maxParticles = 3; // a smaller pool keeps the oldest it has room for
    // The rate is still 1000, so the count of 3 also shows that new particles don't refill the
    // pool past the lowered cap.
    frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        Engine e;
        // The seed is set before the system exists, so every random draw of the run comes after
        // it.
        e.random().setSeed(seed);
        auto* ps = e.createObject("Sparks")->addComponent<ParticleSystem>();
        ps->startSpeed = {1, 4};
        ps->startSize = {0.1f, 0.3f};
        ps->gravityModifier = 1;
        for (int i = 0; i < 30; ++i)
            e.frame(1.0 / 60.0);
        // The particles are copied out because the engine and its pool end with the lambda.
        std::vector<Particle> out(ps->particles().begin(), ps->particles().end());
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact equality is meant: the same draws and the same steps must give the same bits.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        // The third run may hold fewer particles, hence the bound. One differing position is
        // enough.
        differs |= i < c.size() && a[i].position != c[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, ACopyStartsWithoutTheOriginalsParticles) {
    ParticleSystem* ps = makeSystem();
    ps->emit(7);
    GameObject* copy = engine.instantiate(ps->gameObject(), {1, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* copied = copy->getComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    // The copy has a pool of its own, and emitting into it leaves the original's seven alone.
    EXPECT_EQ(copied->particleCount(), 0);
    EXPECT_TRUE(copied->isPlaying()) << "plays on awake";
    copied->emit(2);
    EXPECT_EQ(copied->particleCount(), 2);
    EXPECT_EQ(ps->particleCount(), 7);
}

} // namespace
