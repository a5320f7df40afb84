#include "platform/sdl/SdlClock.h"

#include <gtest/gtest.h>

#include <SDL.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <string>
#include <thread>
#include <vector>

#include "tests/support/CaseName.h"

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

#if defined(__linux__)
// The kernel's sched_attr in its first size.
struct SchedAttr {
    std::uint32_t size, policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime, deadline, period;
};

SchedAttr threadAttr() {
    SchedAttr attr{};
    EXPECT_EQ(syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0), 0);
    return attr;
}

// A short slice lets a wake preempt a busy neighbour; the nice value the
// user gave stays.
TEST(SdlClock, TheSleepingThreadAsksForShortSlicesAndKeepsItsNiceValue) {
    std::thread([] {
        if (threadAttr().runtime == 0) GTEST_SKIP() << "the kernel takes no time slice of a thread's own";
        ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5), 0);
        SdlClock clock;
        for (int i = 0; i < 3; ++i) {
            clock.milliseconds();
            clock.sleepUntilNextTick();
        }
        const SchedAttr attr = threadAttr();
        EXPECT_EQ(attr.runtime, SdlClock::sliceNanoseconds);
        EXPECT_EQ(attr.nice, 5);
        EXPECT_EQ(attr.policy, static_cast<std::uint32_t>(SCHED_OTHER));
    }).join();
}
#endif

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

// A spin reads, then sleeps: the tick can pass in between. Sleeping to the
// tick after that one would end the frame a millisecond late.
TEST_F(ScriptedClock, ATickPassedSinceTheCallersReadingIsNotSleptThrough) {
    now += 699'999;
    ASSERT_EQ(clock.milliseconds(), 0u);
    now += 2;
    clock.sleepUntilNextTick();
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(clock.milliseconds(), 1u);
    clock.sleepUntilNextTick();  // the next reading is the caller's again
    EXPECT_EQ(sleeps, std::vector<std::int64_t>{999'999 - SdlClock::spinNanoseconds});
}

// However late a wake, the next tick is slept up to again: a loaded machine
// makes readings late, never the wait a spin.
class ScriptedLateness : public ScriptedClock, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(ScriptedLateness, ALateWakeNeverStopsTheSleeps) {
    for (int tick = 0; tick < 5; ++tick) {
        clock.milliseconds();  // the caller's reading before each sleep
        lateness = GetParam();
        clock.sleepUntilNextTick();
        lateness = 0;
        // 0.3 ms into whatever millisecond the wake ended in.
        now += 1'000'000 - (now % 1'000'000) + 300'000;
    }
    ASSERT_EQ(sleeps.size(), 5u);
    for (const std::int64_t sleep : sleeps) EXPECT_EQ(sleep, 700'000 - SdlClock::spinNanoseconds);
}

INSTANTIATE_TEST_SUITE_P(Wakes, ScriptedLateness, ::testing::Values(0, 600'000, 800'000, 3'000'000),
                         [](const auto& info) { return "Late" + casename::number(info.param / 1000) + "us"; });

}  // namespace
