#pragma once
// The millisecond clock, kept on the high-resolution counter so that the
// moment its reading next changes is known and can be slept up to.

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

class SdlClock {
public:
    // Wakes this much before the next tick at most; closer than that a sleep
    // could end after the tick, so the caller's readings take over. A sleep
    // that ends late only makes that reading late: whatever the load, the
    // caller never reads the clock for longer than this between sleeps.
    static constexpr std::int64_t spinNanoseconds = 50'000;
    // On Linux the thread that sleeps asks for time slices this long, so that
    // its wakes preempt a busy neighbour.
    static constexpr std::uint64_t sliceNanoseconds = 100'000;

    using Counter = std::function<std::uint64_t()>;
    using Sleep = std::function<void(std::int64_t nanoseconds)>;

    // On SDL's performance counter, sleeping with preciseSleep.
    SdlClock();
    // On a counter and a sleep of the caller's, for tests.
    SdlClock(Counter counter, std::uint64_t frequency, Sleep sleep);

    // Milliseconds since the clock was made, wrapping at 2^32.
    std::uint32_t milliseconds() const;
    // Nanoseconds since the clock was made.
    std::int64_t nanoseconds() const;
    // Sleeps about this long, as closely as the system wakes.
    void sleep(std::int64_t nanoseconds) const { sleep_(nanoseconds); }
    // The host's own closest sleep, in SdlClock.cpp of posix/, win/ or web/.
    static void preciseSleep(std::int64_t nanoseconds);
    // Nanoseconds left until milliseconds() next changes.
    std::int64_t nanosecondsToNextTick() const;
    // Sleeps until about spinNanoseconds before the tick that ends the last
    // reading milliseconds() gave, or returns at once when that tick is
    // closer than that or has passed.
    void sleepUntilNextTick();

private:
    std::uint64_t elapsedCounts() const;

    Counter counter_;
    Sleep sleep_;
    std::uint64_t origin_;
    std::uint64_t frequency_;
    mutable std::atomic<std::uint32_t> lastReading_{0};
};

}  // namespace platform
