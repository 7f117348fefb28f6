// The time scale: at 0 game time, fixed steps and timers wait while frames, updates and the frames'
// own clock go on; back at 1 everything resumes from where it stood.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Ticks final : public Component {
    ENGINE_COMPONENT(Ticks)
public:
    int updates = 0, fixedSteps = 0, timerCalls = 0;
    static void bindMethods(MethodTable& t) { t.bind("tick", &Ticks::tick); }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedSteps; }
    void tick() { ++timerCalls; }
};

TEST(TimeScale, StoppedGameTimeHoldsStepsAndTimersButNotFrames) {
    Engine engine;
    engine.setFixedDeltaTime(0.1);
    auto* ticks = engine.createObject("Ticks")->addComponent<Ticks>();
    ticks->invoke("tick", 1.0);
    for (int i = 0; i < 5; ++i)
        engine.frame(0.1);
    const int stepsBefore = ticks->fixedSteps;
    engine.setTimeScale(0);
    for (int i = 0; i < 20; ++i)
        engine.frame(0.1);
    EXPECT_DOUBLE_EQ(engine.time(), 0.5);
    EXPECT_NEAR(engine.unscaledTime(), 2.5, 1e-9);
    EXPECT_EQ(ticks->fixedSteps, stepsBefore);
    EXPECT_EQ(ticks->timerCalls, 0); // due at 1.0 of game time
    EXPECT_EQ(ticks->updates, 25);
    EXPECT_DOUBLE_EQ(engine.deltaTime(), 0);
    EXPECT_DOUBLE_EQ(engine.unscaledDeltaTime(), 0.1);

    engine.setTimeScale(-3); // counts as stopped
    engine.frame(0.1);
    EXPECT_DOUBLE_EQ(engine.time(), 0.5);

    engine.setTimeScale(1);
    for (int i = 0; i < 6; ++i)
        engine.frame(0.1);
    EXPECT_EQ(ticks->timerCalls, 1);
    EXPECT_GT(ticks->fixedSteps, stepsBefore);
}

} // namespace
