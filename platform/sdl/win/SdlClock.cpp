// Windows' sleep: the standard one rounds what is shorter than a millisecond
// down, to no sleep at all.

#include "platform/sdl/SdlClock.h"

#include <windows.h>

#include <chrono>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform {

// A waitable timer, high-resolution where Windows has one, sleeps for what it
// is asked. It may fire a little early: then it waits again for what is left.
void SdlClock::preciseSleep(std::int64_t nanoseconds) {
    thread_local const HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        return made ? made : CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t left = nanoseconds; left > 0;) {
        LARGE_INTEGER due;
        due.QuadPart = -((left + 99) / 100);  // relative, in 100 ns
        if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
            WaitForSingleObject(timer, INFINITE);
        else
            ::Sleep(static_cast<DWORD>(left / 1'000'000 + 1));
        const auto slept = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        left = nanoseconds - slept.count();
    }
}

}  // namespace platform
