#include "platform/sdl/SdlClock.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

using platform::SdlClock;

namespace {

TEST(SdlClock, ReadingsFollowTheCounterInWholeMilliseconds) {
    SdlClock clock;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const std::uint32_t first = clock.milliseconds();
    SDL_Delay(25);
    const std::uint32_t second = clock.milliseconds();
    const std::uint64_t passed = (SDL_GetPerformanceCounter() - start) * 1000 / frequency;
    EXPECT_GE(second - first, 24u);
    EXPECT_LE(second - first, passed + 1);
}

// A sleep may end late but never early: when it returns, the reading has
// changed or the tick is at most the spin margin away. (On a machine busy
// enough to wake it late, the clock stops sleeping and this checks nothing.)
TEST(SdlClock, SleepingToTheNextTickNeverEndsBeforeTheMargin) {
    SdlClock clock;
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t before = clock.milliseconds();
        if (clock.sparingSleeps()) continue;
        clock.sleepUntilNextTick();
        const std::int64_t left = clock.nanosecondsToNextTick();
        if (clock.milliseconds() == before) {
            ASSERT_LE(left, SdlClock::spinNanoseconds) << "sleep " << i;
        }
    }
}

// A nanosecond counter that only the sleeps move, each by what was asked
// plus the lateness the test sets.
class ScriptedClock : public ::testing::Test {
protected:
    void SetUp() override { now += 300'000; }  // 0.3 ms into the clock's first millisecond

    std::uint64_t now = 7'000'000'000;
    std::int64_t lateness = 0;
    std::vector<std::int64_t> sleeps;
    SdlClock clock{[this] { return now; }, 1'000'000'000, [this](std::int64_t ns) {
                       sleeps.push_back(ns);
                       now += static_cast<std::uint64_t>(ns + lateness);
                   }};
};

TEST_F(ScriptedClock, SleepsToTheMarginBeforeTheTickAndNotWithinIt) {
    clock.sleepUntilNextTick();
    ASSERT_EQ(sleeps, std::vector<std::int64_t>{700'000 - SdlClock::spinNanoseconds});
    EXPECT_EQ(clock.nanosecondsToNextTick(), SdlClock::spinNanoseconds);
    clock.sleepUntilNextTick();  // within the margin: back at once
    EXPECT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(clock.milliseconds(), 0u);
    now += SdlClock::spinNanoseconds;
    EXPECT_EQ(clock.milliseconds(), 1u);
}

struct LateCase {
    const char* name;
    std::int64_t lateness;
    bool sparing;
};

class ScriptedLateness : public ScriptedClock, public ::testing::WithParamInterface<LateCase> {};

TEST_P(ScriptedLateness, ALateWakeStopsTheSleepsForAWhile) {
    lateness = GetParam().lateness;
    clock.sleepUntilNextTick();
    lateness = 0;
    EXPECT_EQ(clock.sparingSleeps(), GetParam().sparing);
    // A millisecond on, 0.3 ms into it again.
    now += 1'000'000 - (now % 1'000'000) + 300'000;
    clock.sleepUntilNextTick();
    EXPECT_EQ(sleeps.size(), GetParam().sparing ? 1u : 2u);
    if (!GetParam().sparing) return;
    // Once the busy spell is over, the clock sleeps again.
    now += static_cast<std::uint64_t>(SdlClock::busyNanoseconds);
    now += 1'000'000 - (now % 1'000'000) + 300'000;
    EXPECT_FALSE(clock.sparingSleeps());
    clock.sleepUntilNextTick();
    EXPECT_EQ(sleeps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Wakes, ScriptedLateness,
                         ::testing::Values(LateCase{"OnTime", 0, false}, LateCase{"SlightlyLate", 600'000, false},
                                           LateCase{"Late", 800'000, true}, LateCase{"TicksLate", 3'000'000, true}),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

}  // namespace
