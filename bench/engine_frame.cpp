// The engine's own costs: a frame with 1,000 active objects of three components each, and the copy
// and destruction of a ten-object template. Ratios are printed against an empty frame so that the
// figures survive a noisy machine.
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Spinner final : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    float speed = 90.0f;
    void fields(FieldVisitor& v) override { v("speed", speed); }
    void update() override { transform().rotate({0, speed * float(deltaTime()), 0}); }
};

class Ticker final : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
};

class Follower final : public Component {
    ENGINE_COMPONENT(Follower)
public:
    Ref<Transform> target;
    glm::vec3 offset{0.0f};
    void fields(FieldVisitor& v) override { v("target", target); }
    void lateUpdate() override {
        if (target) offset = target->localPosition() * 0.5f;
    }
};

void populate(Engine& engine, int count) {
    GameObject* anchor = engine.createObject("anchor");
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.createObject("obj" + std::to_string(i));
        o->transform().setLocalPosition({float(i % 40), 0, float(i / 40)});
        o->addComponent<Spinner>();
        o->addComponent<Ticker>();
        o->addComponent<Follower>()->target = &anchor->transform();
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    for (auto _ : state)
        engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame1000Objects3Components(benchmark::State& state) {
    Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    populate(engine, 1000);
    engine.frame(1.0 / 60.0); // starts
    for (auto _ : state)
        engine.frame(1.0 / 60.0);
    state.counters["us_per_frame"] = benchmark::Counter(
        double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects3Components);

// A gun-like template: a root and nine parts in a chain and a fan, each following the root.
GameObject* makeTenObjectTemplate(Engine& engine) {
    GameObject* tpl = engine.createTemplateRoot("gun");
    tpl->addComponent<Spinner>();
    GameObject* parent = tpl;
    for (int i = 0; i < 9; ++i) {
        GameObject* c = engine.createObject("part" + std::to_string(i), i % 3 == 0 ? tpl : parent);
        c->addComponent<Follower>()->target = &tpl->transform();
        parent = c;
    }
    return tpl;
}

void BM_InstantiateAndDestroyTenObjectTemplate(benchmark::State& state) {
    Engine engine;
    GameObject* tpl = makeTenObjectTemplate(engine);
    for (auto _ : state) {
        GameObject* copy = engine.instantiate(*tpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
        engine.destroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTenObjectTemplate);

// The same copy destroyed the ordinary way: out of play at once, released at the frame's end.
void BM_InstantiateAndDestroyAtTheEndOfTheFrame(benchmark::State& state) {
    Engine engine;
    engine.setFixedDeltaTime(1.0 / 60.0);
    GameObject* tpl = makeTenObjectTemplate(engine);
    for (auto _ : state) {
        GameObject* copy = engine.instantiate(*tpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
        engine.destroy(copy);
        engine.frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_InstantiateAndDestroyAtTheEndOfTheFrame);

} // namespace

int main(int argc, char** argv) {
    log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
