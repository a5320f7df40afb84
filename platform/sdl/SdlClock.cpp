#include "platform/sdl/SdlClock.h"

#include <SDL.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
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

// The same in nanoseconds.
std::int64_t countsToNanoseconds(std::uint64_t counts, std::uint64_t frequency) {
    return static_cast<std::int64_t>(counts / frequency * 1'000'000'000 + counts % frequency * 1'000'000'000 / frequency);
}

// The first count at which `ms` milliseconds have passed.
std::uint64_t millisecondsToCounts(std::uint64_t ms, std::uint64_t frequency) {
    const std::uint64_t seconds = ms / 1000, rest = ms % 1000;
    return seconds * frequency + (rest * frequency + 999) / 1000;
}

#if defined(_WIN32)
// The standard sleep rounds what is shorter than a millisecond down, to no
// sleep at all; a waitable timer, high-resolution where Windows has one,
// sleeps for what it is asked. It may fire a little early: then it waits
// again for what is left.
void timerSleep(std::int64_t nanoseconds) {
    thread_local const HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        return made ? made : CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }();
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    for (std::int64_t left = nanoseconds; left > 0;) {
        LARGE_INTEGER due;
        due.QuadPart = -((left + 99) / 100);  // relative, in 100 ns
        if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
            WaitForSingleObject(timer, INFINITE);
        else
            Sleep(static_cast<DWORD>(left / 1'000'000 + 1));
        left = nanoseconds - countsToNanoseconds(SDL_GetPerformanceCounter() - start, frequency);
    }
}
#endif

#if defined(__linux__)
// The default slack lets a short sleep end up to 50 us late; the wait before
// each tick wants it ended when asked. And a thread woken on a processor that
// runs another program waits out that program's time slice, a millisecond or
// more, unless its own is shorter: the shortest the kernel takes lets the wake
// come first. It changes when the thread runs, not how much; the policy and
// nice value the user gave are kept.
void wakeOnTime() {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // The kernel's sched_attr in its first size; its header clashes with the
    // C library's.
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attr{};
    static_assert(sizeof attr == 48);
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != SCHED_OTHER) return;
    attr.size = sizeof attr;
    attr.runtime = SdlClock::sliceNanoseconds;
    attr.flags = 0;
    syscall(SYS_sched_setattr, 0, &attr, 0);
}
#endif

void preciseSleep(std::int64_t nanoseconds) {
#if defined(__linux__)
    thread_local const bool once = (wakeOnTime(), true);
    (void)once;
#endif
#if defined(_WIN32)
    timerSleep(nanoseconds);
#else
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
#endif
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
