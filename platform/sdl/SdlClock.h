#pragma once
// The millisecond clock, kept on the high-resolution counter so that the
// moment its reading next changes is known and can be slept up to.

#include <cstdint>

namespace platform {

class SdlClock {
public:
    // Wakes this much before the next tick at most; closer than that a sleep
    // could end after the tick, so the caller's readings take over.
    static constexpr std::int64_t spinNanoseconds = 50'000;

    SdlClock();

    // Milliseconds since the clock was made, wrapping at 2^32.
    std::uint32_t milliseconds() const;
    // Nanoseconds left until milliseconds() next changes.
    std::int64_t nanosecondsToNextTick() const;
    // Sleeps until about spinNanoseconds before the next tick, or returns at
    // once when it is already closer than that.
    void sleepUntilNextTick() const;

private:
    std::uint64_t elapsedCounts() const;
    std::uint64_t origin_;
    std::uint64_t frequency_;
};

}  // namespace platform
