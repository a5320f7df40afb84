#include "platform/sdl/SdlClock.h"

#include <SDL.h>

#include <utility>

namespace platform {

namespace {

// counts * 1000 / frequency without overflowing.
std::uint64_t countsToMilliseconds(std::uint64_t counts, std::uint64_t frequency) {
    return counts / frequency * 1000 + counts % frequency * 1000 / frequency;
}

// The same in nanoseconds.
std::int64_t countsToNanoseconds(std::uint64_t counts, std::uint64_t frequency) {
    return static_cast<std::int64_t>(counts / frequency * 1'000'000'000 + counts % frequency * 1'000'000'000 / frequency);
}

// The first count at which `ms` milliseconds have passed.
std::uint64_t millisecondsToCounts(std::uint64_t ms, std::uint64_t frequency) {
    const std::uint64_t seconds = ms / 1000, rest = ms % 1000;
    return seconds * frequency + (rest * frequency + 999) / 1000;
}

}  // namespace

SdlClock::SdlClock() : SdlClock(SDL_GetPerformanceCounter, SDL_GetPerformanceFrequency(), preciseSleep) {}

SdlClock::SdlClock(Counter counter, std::uint64_t frequency, Sleep sleep)
    : counter_(std::move(counter)), sleep_(std::move(sleep)), origin_(counter_()),
      frequency_(frequency ? frequency : 1000) {}

std::uint64_t SdlClock::elapsedCounts() const { return counter_() - origin_; }

std::uint32_t SdlClock::milliseconds() const {
    const auto reading = static_cast<std::uint32_t>(countsToMilliseconds(elapsedCounts(), frequency_));
    lastReading_.store(reading, std::memory_order_relaxed);
    return reading;
}

std::int64_t SdlClock::nanoseconds() const { return countsToNanoseconds(elapsedCounts(), frequency_); }

std::int64_t SdlClock::nanosecondsToNextTick() const {
    const std::uint64_t now = elapsedCounts();
    const std::uint64_t next = millisecondsToCounts(countsToMilliseconds(now, frequency_) + 1, frequency_);
    return countsToNanoseconds(next - now, frequency_);
}

void SdlClock::sleepUntilNextTick() {
    const std::uint64_t now = elapsedCounts();
    const std::uint64_t reading = countsToMilliseconds(now, frequency_);
    // The tick may have passed between the caller's reading and here: the
    // next one is a whole millisecond away, and the caller's next reading
    // already ends its wait.
    if (static_cast<std::uint32_t>(reading) != lastReading_.load(std::memory_order_relaxed)) return;
    const std::int64_t sleep =
        countsToNanoseconds(millisecondsToCounts(reading + 1, frequency_) - now, frequency_) - spinNanoseconds;
    if (sleep > 0) sleep_(sleep);
}

}  // namespace platform
