// A page's sleep is the C++ library's.

#include "platform/sdl/SdlClock.h"

#include <chrono>
#include <thread>

namespace platform {

void SdlClock::preciseSleep(std::int64_t nanoseconds) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace platform
