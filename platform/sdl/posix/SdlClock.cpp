// Linux's sleep, with the wake asked for on time.

#include "platform/sdl/SdlClock.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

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

}  // namespace

void SdlClock::preciseSleep(std::int64_t nanoseconds) {
    thread_local const bool once = (wakeOnTime(), true);
    (void)once;
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace platform
