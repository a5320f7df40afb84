#pragma once
// The millisecond clock, kept on the high-resolution counter so that the
// moment its reading next changes is known and can be slept up to.

#include <cstdint>
#include <functional>

namespace platform {

class SdlClock {
public:
    // Wakes this much before the next tick at most; closer than that a sleep
    // could end after the tick, so the caller's readings take over.
    static constexpr std::int64_t spinNanoseconds = 50'000;
    // A sleep to the next tick that ends this much later than asked shows a
    // machine that wakes sleepers too late to trust them with a tick (a
    // virtual machine may, even when lightly loaded) ...
    static constexpr std::int64_t lateNanoseconds = 700'000;
    // ... and for this long after one, the clock does not sleep at all, so that
    // a waiting spin is on the processor when its tick comes, as a busy spin is.
    static constexpr std::int64_t busyNanoseconds = 5'000'000'000;

    using Counter = std::function<std::uint64_t()>;
    using Sleep = std::function<void(std::int64_t nanoseconds)>;

    // On SDL's performance counter, sleeping with the C++ library.
    SdlClock();
    // On a counter and a sleep of the caller's, for tests.
    SdlClock(Counter counter, std::uint64_t frequency, Sleep sleep);

    // Milliseconds since the clock was made, wrapping at 2^32.
    std::uint32_t milliseconds() const;
    // Nanoseconds left until milliseconds() next changes.
    std::int64_t nanosecondsToNextTick() const;
    // Sleeps until about spinNanoseconds before the next tick, or returns at
    // once when it is already closer than that or the machine wakes sleepers late.
    void sleepUntilNextTick();
    // Whether the last late sleep is recent enough that sleeps are left out.
    bool sparingSleeps() const;

private:
    std::uint64_t elapsedCounts() const;

    Counter counter_;
    Sleep sleep_;
    std::uint64_t origin_;
    std::uint64_t frequency_;
    // Counter value until which no sleep is taken; 0 = none.
    std::uint64_t awakeUntil_ = 0;
};

}  // namespace platform
