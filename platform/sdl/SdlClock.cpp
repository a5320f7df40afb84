#include "platform/sdl/SdlClock.h"

#include <SDL.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <chrono>
#include <thread>
#include <utility>

namespace platform {

namespace {

// counts * 1000 / frequency without overflowing.
std::uint64_t countsToMilliseconds(std::uint64_t counts, std::uint64_t frequency) {
    return counts / frequency * 1000 + counts % frequency * 1000 / frequency;
}

// The first count at which `ms` milliseconds have passed.
std::uint64_t millisecondsToCounts(std::uint64_t ms, std::uint64_t frequency) {
    const std::uint64_t seconds = ms / 1000, rest = ms % 1000;
    return seconds * frequency + (rest * frequency + 999) / 1000;
}

void preciseSleep(std::int64_t nanoseconds) {
#if defined(__linux__)
    // The default slack lets a short sleep end up to 50 us late; the wait
    // before each tick wants it ended when asked.
    thread_local const bool once = [] { return prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0; }();
    (void)once;
#endif
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace

SdlClock::SdlClock() : SdlClock(SDL_GetPerformanceCounter, SDL_GetPerformanceFrequency(), preciseSleep) {}

SdlClock::SdlClock(Counter counter, std::uint64_t frequency, Sleep sleep)
    : counter_(std::move(counter)), sleep_(std::move(sleep)), origin_(counter_()),
      frequency_(frequency ? frequency : 1000) {}

std::uint64_t SdlClock::elapsedCounts() const { return counter_() - origin_; }

std::int64_t SdlClock::toNanoseconds(std::uint64_t counts) const {
    return static_cast<std::int64_t>(counts / frequency_ * 1'000'000'000 +
                                      counts % frequency_ * 1'000'000'000 / frequency_);
}

std::uint32_t SdlClock::milliseconds() const {
    return static_cast<std::uint32_t>(countsToMilliseconds(elapsedCounts(), frequency_));
}

std::int64_t SdlClock::nanosecondsToNextTick() const {
    const std::uint64_t now = elapsedCounts();
    const std::uint64_t next = millisecondsToCounts(countsToMilliseconds(now, frequency_) + 1, frequency_);
    return toNanoseconds(next - now);
}

bool SdlClock::sparingSleeps() const { return awakeUntil_ != 0 && elapsedCounts() < awakeUntil_; }

void SdlClock::sleepUntilNextTick() {
    const std::int64_t sleep = nanosecondsToNextTick() - spinNanoseconds;
    if (sleep <= 0 || sparingSleeps()) return;
    const std::uint64_t start = elapsedCounts();
    sleep_(sleep);
    const std::uint64_t end = elapsedCounts();
    if (toNanoseconds(end - start) - sleep > lateNanoseconds)
        awakeUntil_ = end + static_cast<std::uint64_t>(busyNanoseconds / 1'000'000'000) * frequency_;
}

}  // namespace platform
