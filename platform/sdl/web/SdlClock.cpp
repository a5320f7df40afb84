// A page's sleep gives the browser its turn: the C++ library's would spin.

#include "platform/sdl/SdlClock.h"

#include "platform/sdl/Browser.h"

namespace platform {

void SdlClock::preciseSleep(std::int64_t nanoseconds) { pageSleep(nanoseconds); }

}  // namespace platform
