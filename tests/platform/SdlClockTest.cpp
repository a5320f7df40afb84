#include "platform/sdl/SdlClock.h"

#include <gtest/gtest.h>

#include <SDL.h>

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

TEST(SdlClock, TheTimeToTheNextTickIsNeverMoreThanAMillisecond) {
    SdlClock clock;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t left = clock.nanosecondsToNextTick();
        ASSERT_GT(left, 0);
        ASSERT_LE(left, 1'000'000);
    }
}

// A sleep may end late but never early: when it returns, the reading has
// changed or the tick is at most the spin margin away.
TEST(SdlClock, SleepingToTheNextTickNeverEndsBeforeTheMargin) {
    SdlClock clock;
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t before = clock.milliseconds();
        clock.sleepUntilNextTick();
        const std::int64_t left = clock.nanosecondsToNextTick();
        if (clock.milliseconds() == before) {
            ASSERT_LE(left, SdlClock::spinNanoseconds) << "sleep " << i;
        }
    }
}

}  // namespace
