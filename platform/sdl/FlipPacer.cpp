/*
 * Times each frame's drawing from slotStarted to hold, then sleeps until the target point. The
 * last 64 times sit in a ring that sets this target.
 */
#include "platform/sdl/FlipPacer.h"

#include <algorithm>
#include <utility>

namespace platform {

FlipPacer::FlipPacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FlipPacer::enable(bool on) {
    enabled_ = on;
    slotStart_ = -1;
}

void FlipPacer::slotStarted() {
    if (enabled_) slotStart_ = now_();
}

std::int64_t FlipPacer::target() const {
    const std::int64_t longest = *std::max_element(drawn_.begin(), drawn_.end());
    return std::min(longest + marginNanoseconds, maxHoldNanoseconds);
}

void FlipPacer::hold() {
    lastHold_ = 0;
    if (!armed()) return;
    const std::int64_t start = std::exchange(slotStart_, -1);
    const std::int64_t drawn = now_() - start;
    // Worked out before this frame's time is stored, or a late frame would raise its own target.
    // With a longest time of 6 ms, a 2 ms frame sleeps 4.2 ms.
    const std::int64_t left = target() - drawn;
    // A frame too slow to hold (a picture loaded, say) does not move the point.
    drawn_[next_] = drawn < maxHoldNanoseconds ? drawn : 0;
    next_ = (next_ + 1) % window;
    if (left <= 0) return;
    const std::int64_t before = now_();
    sleep_(left);
    lastHold_ = now_() - before;
}

}  // namespace platform
