/*
 * Tests the random generator and the noise functions by their properties instead of stored values.
 * Equal seeds must give equal sequences, results must stay in range, and periodic noise must join
 * up with itself.
 */
#include "tools/assets/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tx::assets;

namespace {

TEST(Rng, SameSeedSameSequenceOtherSeedOther) {
    Rng a(7), b(7), c(8);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.next();
        EXPECT_EQ(va, b.next());
        // c draws once per turn like a and b, so values are compared at the same place in the
        // sequence; up to two chance matches in 100 pass.
        same += va == c.next();
    }
    EXPECT_LT(same, 3);
}

TEST(Rng, UnitStaysInHalfOpenRangeAndBelowInBounds) {
    Rng r(1);
    for (int i = 0; i < 10000; ++i) {
        const float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        const int k = r.below(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
    }
}

TEST(PeriodicNoise, RepeatsExactlyAfterItsPeriod) {
    // What makes the belts tile: value at x and at x + period agree.
    for (float y : {0.3f, 2.7f}) {
        for (float x = 0.0f; x < 16.0f; x += 0.37f) {
            // The last argument is the period, so x moves by 16 here and by 8 below; the tolerance
            // absorbs float rounding in x.
            EXPECT_NEAR(fbm(x, y, 4, 5, 16), fbm(x + 16.0f, y, 4, 5, 16), 1e-5f) << x;
            EXPECT_NEAR(valueNoise(x, y, 9, 8), valueNoise(x + 8.0f, y, 9, 8), 1e-6f) << x;
        }
    }
}

TEST(PeriodicNoise, IsContinuousAcrossThePeriodBoundary) {
    EXPECT_NEAR(fbm(15.999f, 1.5f, 4, 5, 16), fbm(0.0f, 1.5f, 4, 5, 16), 0.01f);
}

TEST(Noise, StaysInUnitRangeAndVaries) {
    float lo = 1, hi = 0;
    for (float x = 0; x < 50; x += 0.13f) {
        // The unary plus turns each lambda into a plain function pointer, which gives both list
        // entries one type.
        for (float (*f)(float, float) : {+[](float a, float b) { return fbm(a, b, 5, 3); },
                                        +[](float a, float b) { return ridged(a, b, 5, 3); }}) {
            const float v = f(x, x * 0.7f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    }
    EXPECT_GT(hi - lo, 0.5f);
}

}  // namespace
