#include "platform/sdl/SdlClock.h"

#include <SDL.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <chrono>
#include <thread>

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

void preciseSleeps() {
#if defined(__linux__)
    // The default slack lets a short sleep end up to 50 us late; the wait
    // before each tick wants it ended when asked.
    thread_local const bool once = [] { return prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0; }();
    (void)once;
#endif
}

}  // namespace

SdlClock::SdlClock() : origin_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {
    if (frequency_ == 0) frequency_ = 1000;
}

std::uint64_t SdlClock::elapsedCounts() const { return SDL_GetPerformanceCounter() - origin_; }

std::uint32_t SdlClock::milliseconds() const {
    return static_cast<std::uint32_t>(countsToMilliseconds(elapsedCounts(), frequency_));
}

std::int64_t SdlClock::nanosecondsToNextTick() const {
    const std::uint64_t now = elapsedCounts();
    const std::uint64_t next = millisecondsToCounts(countsToMilliseconds(now, frequency_) + 1, frequency_);
    const std::uint64_t left = next - now;
    return static_cast<std::int64_t>(left / frequency_ * 1'000'000'000 +
                                      left % frequency_ * 1'000'000'000 / frequency_);
}

void SdlClock::sleepUntilNextTick() const {
    const std::int64_t sleep = nanosecondsToNextTick() - spinNanoseconds;
    if (sleep <= 0) return;
    preciseSleeps();
    std::this_thread::sleep_for(std::chrono::nanoseconds(sleep));
}

}  // namespace platform
