// Gradients and curves: values at the keys, linear in between, flat beyond the ends, neutral when
// empty, and keys given out of order.
#include "engine/effects/float_curve.h"
#include "engine/effects/gradient.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Gradient, EvaluatesAtKeysBetweenThemAndBeyond) {
    // Keys deliberately out of order.
    Gradient g({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // Colour and alpha keys are interpolated separately. At 0.25 the colour is halfway from red
    // (0) to green (0.5), giving 0.5 of each, while alpha has keys only at 0 and 1 and gives 0.75.
    struct Case {
        float t;
        glm::vec4 expected;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},
        {0.5f, {0, 1, 0, 0.5f}},
        {1.0f, {0, 0, 1, 0}},
        {0.25f, {0.5f, 0.5f, 0, 0.75f}},
        {0.75f, {0, 0.5f, 0.5f, 0.25f}},
        {-3.0f, {1, 0, 0, 1}},
        {7.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        glm::vec4 v = g.evaluate(c.t);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.expected[i], 1e-6f) << "t=" << c.t << " [" << i << "]";
    }
    // The constructor got the key at time 1 first, so these times show that it sorted its keys.
    EXPECT_FLOAT_EQ(g.colorKeys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(g.colorKeys().back().time, 1.0f);
}

TEST(Gradient, KeysInsideTheRangeHoldFlatOutsideThemAndEmptyIsWhite) {
    // A lone alpha key holds for the whole range, so alpha is 0.5 on both sides of its time 0.4.
    Gradient inner({{{1, 0, 0}, 0.25f}, {{0, 0, 1}, 0.75f}}, {{0.5f, 0.4f}});
    EXPECT_EQ(inner.evaluate(0.1f), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(inner.evaluate(0.9f), glm::vec4(0, 0, 1, 0.5f));
    EXPECT_NEAR(inner.evaluate(0.5f).r, 0.5f, 1e-6f);
    EXPECT_EQ(Gradient().evaluate(0.3f), glm::vec4(1));
    Gradient between = Gradient::between({1, 1, 1, 1}, {0, 0, 0, 0});
    EXPECT_NEAR(between.evaluate(0.25f).a, 0.75f, 1e-6f);
    // Two keys at one time: a hard step, no division by zero.
    Gradient step({{{1, 1, 1}, 0.5f}, {{0, 0, 0}, 0.5f}}, {});
    // With no alpha keys alpha is 1. The times lie just beside 0.5, so the value exactly on the
    // double key is left open.
    EXPECT_EQ(step.evaluate(0.49f), glm::vec4(1));
    EXPECT_EQ(step.evaluate(0.51f), glm::vec4(0, 0, 0, 1));
}

TEST(FloatCurve, LinearBetweenKeysAndOneWhenEmpty) {
    EXPECT_FLOAT_EQ(FloatCurve().evaluate(0.7f), 1.0f);
    // Keys are {time, value}. Sorted they run 0.5, 2, 0, so 0.25 gives (0.5 + 2) / 2 = 1.25.
    FloatCurve grow({{1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 2.0f}});
    EXPECT_FLOAT_EQ(grow.evaluate(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(grow.evaluate(0.25f), 1.25f);
    EXPECT_FLOAT_EQ(grow.evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(grow.evaluate(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(grow.evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(FloatCurve::linear(1, 0).evaluate(0.5f), 0.5f);
}

} // namespace
