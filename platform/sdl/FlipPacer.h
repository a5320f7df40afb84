#pragma once
// Holds each paced flip to an even distance after its frame slot began.
//
// A frame's draws take as long as the processor lets them: on a busy machine
// most take 2 ms and some, preempted once, 6 or 8. Shown as soon as drawn,
// the pictures then reach the screen unevenly. Held until the slot's start
// plus the longest recent drawing time, they arrive at the same point of
// every slot; a frame later than that is shown at once. The hold follows the
// machine: on a quiet one it is a fraction of a millisecond, and it never
// exceeds maxHoldNanoseconds. The price is that a quick frame is shown that
// much later than it could be.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class FlipPacer {
public:
    // Drawing times kept: a little over a second of frames.
    static constexpr std::size_t window = 64;
    // Beyond the longest of them, for the wake itself.
    static constexpr std::int64_t marginNanoseconds = 200'000;
    // Half a slot: a frame that needs more is shown as soon as it is drawn.
    static constexpr std::int64_t maxHoldNanoseconds = 10'000'000;

    using Now = std::function<std::int64_t()>;
    using Sleep = std::function<void(std::int64_t nanoseconds)>;

    FlipPacer(Now now, Sleep sleep);

    // Whether flips are held at all: only where a person watches the picture.
    void enable(bool on);
    // The loop's wait has ended: a new slot starts now.
    void slotStarted();
    // Whether the coming flip belongs to a slot that has started since the
    // last flip (a fast-forwarded or unpaced flip does not).
    bool armed() const { return slotStart_ >= 0; }
    // Called once the frame is drawn and before it is shown: sleeps until the
    // flip's point in the slot, or returns at once when that has passed.
    // Ends the slot either way.
    void hold();
    // The slot's frame is not shown (the screen holds it already): ends the
    // slot without holding.
    void skip() {
        slotStart_ = -1;
        lastHold_ = 0;
    }
    // How long the last hold slept, 0 when it did not.
    std::int64_t lastHoldNanoseconds() const { return lastHold_; }
    // Where in the slot the next flip is shown, from its start; one drawn
    // later is shown at once.
    std::int64_t target() const;

private:
    Now now_;
    Sleep sleep_;
    bool enabled_ = false;
    std::int64_t slotStart_ = -1;  // only ever set while enabled
    std::int64_t lastHold_ = 0;
    std::array<std::int64_t, window> drawn_{};
    std::size_t next_ = 0;
};

}  // namespace platform
