// The peer scene: the ragdoll dummy under fire from four guns, a fixed physics scene that another
// engine also runs, so that step costs can be compared side by side. Runs headless, 3600 fixed steps
// at 60 Hz, in two configurations (guns firing; idle: the dummy alone on its stand, without guns or
// spheres), three runs each, interleaved, and prints
// per-step statistics, the launches that touched the dummy, the ratio of the two configurations and
// of our whole step to the Bullet step inside it, and heap requests per step and per launch once warm,
// counted at this program's allocator (the first run of the process is the cold one).
//
//   bench_peer_scene [--steps N] [--runs N] [--conf guns|idle]
#include "bench/support/heap_requests.h"
#include "content/dummy/ragdoll_dummy.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet/bullet_physics_world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr double kDt = 1.0 / 60.0;
constexpr int kBallLayer = 8;
constexpr int kBallsPerGun = 20;
constexpr int kFireEvery = 3; // steps: 0.05 s
constexpr float kMuzzleSpeed = 30.0f;
constexpr float kBallRadius = 0.04f;
constexpr float kBallMass = 0.05f;

struct Tally {
    uint64_t launches = 0;
    uint64_t touched = 0;      // launches whose ball touched a dummy part
    uint64_t partContacts = 0; // collision-enters the dummy's parts reported
};

// Counts the contacts a dummy part reports.
class PartContacts final : public Component {
    ENGINE_COMPONENT(PartContacts)
public:
    Tally* tally = nullptr;
    void onCollisionEnter(const Collision&) override { ++tally->partContacts; }
};

// A ball of a gun's pool: notes whether its current flight touched the dummy.
class PeerBall final : public Component {
    ENGINE_COMPONENT(PeerBall)
public:
    Tally* tally = nullptr;
    bool touched = true; // lying on the floor before its first launch counts as nothing
    void onCollisionEnter(const Collision& c) override {
        if (!touched && c.gameObject->compareTag("body")) {
            touched = true;
            ++tally->touched;
        }
    }
};

// A gun of the peer scene: every third step it takes the oldest ball of its pool, puts it at the
// muzzle, stops its spin and sends it at 30 m/s towards the chest, aimed up for the drop.
class PeerGun final : public Component {
    ENGINE_COMPONENT(PeerGun)
public:
    std::vector<Ref<Rigidbody>> pool;
    Ref<Transform> target;
    bool firing = true;
    Tally* tally = nullptr;

    void fixedUpdate() override {
        if (!firing || step_++ % kFireEvery != 0) return;
        Rigidbody* ball = pool[next_].get();
        next_ = (next_ + 1) % pool.size();
        glm::vec3 muzzle = transform().position();
        glm::vec3 aim = target->position();
        float flight = glm::length(aim - muzzle) / kMuzzleSpeed;
        aim.y += 0.5f * 9.81f * flight * flight;
        ball->transform().setPosition(muzzle);
        ball->setAngularVelocity(glm::vec3(0.0f));
        ball->setVelocity(glm::normalize(aim - muzzle) * kMuzzleSpeed);
        ball->getComponent<PeerBall>()->touched = false;
        ++tally->launches;
    }

private:
    size_t next_ = 0;
    uint64_t step_ = 0;
};

enum class Setup {
    Guns,        // four guns firing
    Idle,        // the dummy alone on its stand
    PooledBalls, // the guns and their pools, not firing (for the toggle counts)
};

struct Scene {
    Engine engine;
    BulletPhysicsWorld* world = nullptr;
    Tally tally;

    explicit Scene(Setup setup) {
        engine.setFixedDeltaTime(kDt);
        world = &BulletPhysicsWorld::install(engine);
        world->ignoreLayerCollision(kBallLayer, kBallLayer);

        GameObject* floor = engine.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {40, 1, 40};

        GameObject* dummy = content::buildRagdollDummy(engine, nullptr, {0, 0, 0});
        for (GameObject* part : engine.findAllWithTag("body"))
            part->addComponent<PartContacts>()->tally = &tally;
        Transform* chest = &dummy->findChild("Chest")->transform();
        if (setup == Setup::Idle) return;

        const glm::vec3 spots[] = {
            {-1.5f, 0.5f, 3.0f}, {1.5f, 0.5f, 3.0f}, {-0.7f, 0.5f, 3.2f}, {0.7f, 0.5f, 3.2f}};
        int ballIndex = 0;
        for (const glm::vec3& spot : spots) {
            GameObject* g = engine.createObject("Gun");
            g->transform().setPosition(spot);
            auto* gun = g->addComponent<PeerGun>();
            gun->target = chest;
            gun->firing = setup == Setup::Guns;
            gun->tally = &tally;
            for (int i = 0; i < kBallsPerGun; ++i, ++ballIndex) {
                // Asleep in rows on the floor, well away from the dummy.
                GameObject* b = engine.createObject("Ball");
                b->transform().setPosition(
                    {6.0f + 0.2f * float(ballIndex % 10), kBallRadius, 6.0f + 0.2f * float(ballIndex / 10)});
                auto* sphere = b->addComponent<SphereCollider>();
                sphere->radius = kBallRadius;
                sphere->layer = kBallLayer;
                auto* rb = b->addComponent<Rigidbody>();
                rb->mass = kBallMass;
                rb->continuous = true;
                rb->sleep();
                b->addComponent<PeerBall>()->tally = &tally;
                gun->pool.push_back(rb);
            }
        }
    }
};

struct RunResult {
    std::vector<double> stepMicros;
    double bulletMicros = 0; // summed
    double totalMicros = 0;
    Tally tally;
    uint64_t warmSteps = 0, warmLaunches = 0, warmRequests = 0, warmBulletRequests = 0, warmBulletHeap = 0;
    BulletPhysicsWorld::SweepCounts sweeps; // after the solver
};

RunResult run(bool guns, int steps) {
    RunResult r;
    Scene scene(guns ? Setup::Guns : Setup::Idle);
    r.stepMicros.reserve(size_t(steps));
    const int warmFrom = std::min(600, steps / 2); // every ball has flown at least once by then
    uint64_t requests0 = 0, launches0 = 0;
    BulletPhysicsWorld::AllocationCounts bullet0;
    for (int i = 0; i < steps; ++i) {
        if (i == warmFrom) {
            requests0 = bench_support::heapRequests();
            bullet0 = BulletPhysicsWorld::bulletAllocations();
            launches0 = scene.tally.launches;
        }
        auto t0 = std::chrono::steady_clock::now();
        scene.engine.frame(kDt);
        auto t1 = std::chrono::steady_clock::now();
        r.stepMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        auto timing = scene.world->lastStepTiming();
        r.bulletMicros += timing.bulletSeconds * 1e6;
        r.totalMicros += timing.totalSeconds * 1e6;
    }
    r.warmRequests = bench_support::heapRequests() - requests0;
    r.warmSteps = uint64_t(steps - warmFrom);
    r.warmBulletRequests = BulletPhysicsWorld::bulletAllocations().requests - bullet0.requests;
    r.warmBulletHeap = BulletPhysicsWorld::bulletAllocations().fromHeap - bullet0.fromHeap;
    r.warmLaunches = scene.tally.launches - launches0;
    r.sweeps = scene.world->sweepCounts();
    r.tally = scene.tally;
    return r;
}

struct Stats {
    double mean, median, p99, max;
};

Stats statsOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    return {sum / double(v.size()), at(0.5), at(0.99), v.back()};
}

// Pooled balls switched off and on again, as the game's pools do: allocations per activation, next to
// the same toggling of plain objects without physics (what the object model itself costs).
void measureToggles() {
    Scene scene(Setup::PooledBalls);
    std::vector<GameObject*> balls, plain;
    for (GameObject* g : scene.engine.findAllWithTag("Untagged"))
        if (g->name() == "Ball") balls.push_back(g);
    for (size_t i = 0; i < balls.size(); ++i)
        plain.push_back(scene.engine.createObject("Plain"));
    auto cycle = [&](std::vector<GameObject*>& objects, bool physics) {
        for (GameObject* b : objects)
            b->setActive(false);
        scene.engine.frame(kDt);
        for (GameObject* b : objects) {
            b->setActive(true);
            b->transform().setPosition({0, 0.5f, 3});
            if (physics) b->getComponent<Rigidbody>()->setVelocity({0, 0, -1});
        }
        scene.engine.frame(kDt);
    };
    for (bool physics : {true, false}) {
        std::vector<GameObject*>& objects = physics ? balls : plain;
        for (int i = 0; i < 20; ++i)
            cycle(objects, physics); // warm
        uint64_t requests0 = bench_support::heapRequests();
        BulletPhysicsWorld::AllocationCounts bullet0 = BulletPhysicsWorld::bulletAllocations();
        const int cycles = 100;
        for (int i = 0; i < cycles; ++i)
            cycle(objects, physics);
        BulletPhysicsWorld::AllocationCounts bullet1 = BulletPhysicsWorld::bulletAllocations();
        double activations = double(cycles) * double(objects.size());
        std::printf(
            "toggle %s: %zu objects off and on %d times, per activation: %.3f heap requests, %.3f Bullet "
            "requests, %.3f Bullet blocks from the heap\n",
            physics ? "pooled balls" : "plain objects", objects.size(), cycles,
            double(bench_support::heapRequests() - requests0) / activations,
            double(bullet1.requests - bullet0.requests) / activations,
            double(bullet1.fromHeap - bullet0.fromHeap) / activations);
    }
}

} // namespace

int main(int argc, char** argv) {
    int steps = 3600, runs = 3;
    bool confs[2] = {true, true}; // guns, idle
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) {
            steps = std::max(60, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--conf") && i + 1 < argc &&
                   (!std::strcmp(argv[i + 1], "guns") || !std::strcmp(argv[i + 1], "idle"))) {
            bool guns = !std::strcmp(argv[++i], "guns");
            confs[0] = guns;
            confs[1] = !guns;
        } else {
            std::fprintf(stderr, "usage: %s [--steps N] [--runs N] [--conf guns|idle]\n", argv[0]);
            return 2;
        }
    }
    const bool both = confs[0] && confs[1];
    std::printf("peer scene: %d steps at 60 Hz, %d runs per configuration%s\n", steps, runs,
                both ? ", interleaved" : "");
    std::printf("%-5s %3s %9s %9s %9s %9s  %8s %8s %9s  %s\n", "conf", "run", "mean_us", "median_us",
                "p99_us", "max_us", "launches", "touched", "contacts", "bullet_share");
    std::vector<double> all[2];
    double bullet[2] = {0, 0}, total[2] = {0, 0};
    uint64_t warmLaunches = 0, warmRequests = 0, warmBulletRequests = 0, warmBulletHeap = 0;
    RunResult cold; // the process's first run with guns
    bool haveCold = false;
    uint64_t launches = 0, touched = 0;
    long long sweepsMade = 0, sweepsSkipped = 0, gunSteps = 0;
    double frameMicros[2] = {0, 0};
    for (int r = 0; r < runs; ++r) {
        for (int conf = 0; conf < 2; ++conf) {
            if (!confs[conf]) continue;
            bool guns = conf == 0;
            RunResult res = run(guns, steps);
            Stats s = statsOf(res.stepMicros);
            std::printf("%-5s %3d %9.1f %9.1f %9.1f %9.1f  %8llu %8llu %9llu  %.2f\n", guns ? "guns" : "idle",
                        r + 1, s.mean, s.median, s.p99, s.max, (unsigned long long)res.tally.launches,
                        (unsigned long long)res.tally.touched, (unsigned long long)res.tally.partContacts,
                        res.bulletMicros / res.totalMicros);
            all[conf].insert(all[conf].end(), res.stepMicros.begin(), res.stepMicros.end());
            bullet[conf] += res.bulletMicros;
            total[conf] += res.totalMicros;
            for (double us : res.stepMicros)
                frameMicros[conf] += us;
            if (guns) {
                warmLaunches += res.warmLaunches;
                if (!haveCold) cold = res, haveCold = true;
                warmRequests += res.warmRequests;
                warmBulletRequests += res.warmBulletRequests;
                warmBulletHeap += res.warmBulletHeap;
                launches += res.tally.launches;
                sweepsMade += res.sweeps.made;
                sweepsSkipped += res.sweeps.skipped;
                gunSteps += steps;
                touched += res.tally.touched;
            }
        }
    }
    // One line for both configurations, as the side-by-side script reads it.
    std::string summary = "all runs:";
    for (int conf = 0; conf < 2; ++conf) {
        if (!confs[conf]) continue;
        Stats st = statsOf(all[conf]);
        char line[160];
        std::snprintf(line, sizeof line, "%s %s mean %.1f median %.1f p99 %.1f max %.1f us",
                      summary.size() > 9 ? ";" : "", conf == 0 ? "guns" : "idle", st.mean, st.median, st.p99,
                      st.max);
        summary += line;
    }
    std::printf("%s\n", summary.c_str());
    if (confs[0]) {
        std::printf("launches that touched the dummy: %llu of %llu (%.2f%%)\n", (unsigned long long)touched,
                    (unsigned long long)launches,
                    launches ? 100.0 * double(touched) / double(launches) : 0.0);
        std::printf("guns, continuous-collision sweeps after the solver per step: %.1f made, %.1f skipped as "
                    "already swept\n",
                    double(sweepsMade) / double(gunSteps), double(sweepsSkipped) / double(gunSteps));
    }
    for (int conf = 0; conf < 2; ++conf)
        if (confs[conf])
            std::printf(
                "%s, ratio to the bare Bullet step of the same bodies: whole frame %.2f, physics service "
                "%.2f\n",
                conf == 0 ? "guns" : "idle", frameMicros[conf] / bullet[conf], total[conf] / bullet[conf]);
    if (!bench_support::counting()) {
        std::printf("heap requests: not counted (a sanitizer owns the allocator in this build)\n");
    } else if (confs[0]) {
        auto per = [](uint64_t n, uint64_t count) { return count ? double(n) / double(count) : 0.0; };
        std::printf(
            "heap requests once warm (steps from 600 on), cold process (its first run with guns): %llu "
            "over %llu steps and %llu launches: %.3f per step, %.3f per launch\n",
            (unsigned long long)cold.warmRequests, (unsigned long long)cold.warmSteps,
            (unsigned long long)cold.warmLaunches, per(cold.warmRequests, cold.warmSteps),
            per(cold.warmRequests, cold.warmLaunches));
        std::printf("allocations once warm, all runs with guns, per launch over %llu launches: %.3f heap "
                    "requests, %.3f Bullet requests, %.3f Bullet blocks from the heap\n",
                    (unsigned long long)warmLaunches, per(warmRequests, warmLaunches),
                    per(warmBulletRequests, warmLaunches), per(warmBulletHeap, warmLaunches));
    }
    if (both) measureToggles();
    return 0;
}
