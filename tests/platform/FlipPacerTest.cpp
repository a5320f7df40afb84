#include "platform/sdl/FlipPacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

using platform::FlipPacer;

namespace {

constexpr std::int64_t ms = 1'000'000;

// A pacer on a clock of the test's: sleeps move it and are kept.
class FlipPacerTest : public ::testing::Test {
protected:
    FlipPacerTest() { pacer.enable(true); }

    // One paced frame drawn in `drawn` ns; what its hold slept.
    std::int64_t frame(std::int64_t drawn) {
        pacer.slotStarted();
        now += drawn;
        const std::size_t before = sleeps.size();
        pacer.hold();
        return sleeps.size() == before ? 0 : sleeps.back();
    }
    void frames(std::initializer_list<std::int64_t> drawn) {
        for (const std::int64_t d : drawn) frame(d);
    }

    std::int64_t now = 1000 * ms;
    std::vector<std::int64_t> sleeps;
    FlipPacer pacer{[this] { return now; }, [this](std::int64_t ns) {
                        sleeps.push_back(ns);
                        now += ns;
                    }};
};

TEST_F(FlipPacerTest, ASkippedFlipEndsItsSlotUnheldAndLeavesNoDrawingTime) {
    frames({2 * ms, 2 * ms});
    const std::int64_t before = pacer.target();
    pacer.slotStarted();
    now += 9 * ms;
    pacer.skip();
    EXPECT_FALSE(pacer.armed());
    EXPECT_EQ(pacer.target(), before);
    // A flip after it that belongs to no slot is shown at once.
    const std::size_t sleeps_before = sleeps.size();
    pacer.hold();
    EXPECT_EQ(sleeps.size(), sleeps_before);
}

TEST_F(FlipPacerTest, QuickFramesAreHeldToTheLongestRecentOne) {
    frames({2 * ms, 2 * ms, 5 * ms, 2 * ms});
    // Every flip of a slot now comes 5.2 ms into it.
    EXPECT_EQ(frame(2 * ms), 3 * ms + FlipPacer::marginNanoseconds);
    EXPECT_EQ(frame(1 * ms), 4 * ms + FlipPacer::marginNanoseconds);
    EXPECT_EQ(pacer.lastHoldNanoseconds(), 4 * ms + FlipPacer::marginNanoseconds);
    EXPECT_EQ(pacer.target(), 5 * ms + FlipPacer::marginNanoseconds);
}

TEST_F(FlipPacerTest, ASlowFrameIsShownAtOnceAndRaisesThePointOnlyForAWhile) {
    frames({2 * ms, 2 * ms});
    EXPECT_EQ(frame(7 * ms), 0);
    EXPECT_EQ(pacer.lastHoldNanoseconds(), 0);
    for (std::size_t i = 1; i < FlipPacer::window; ++i) frame(2 * ms);
    EXPECT_EQ(pacer.target(), 7 * ms + FlipPacer::marginNanoseconds);
    // A window later the slow frame is forgotten: back to the quick ones.
    frame(2 * ms);
    EXPECT_EQ(pacer.target(), 2 * ms + FlipPacer::marginNanoseconds);
    EXPECT_EQ(frame(2 * ms), FlipPacer::marginNanoseconds);
}

TEST_F(FlipPacerTest, TheHoldNeverPassesHalfASlot) {
    frame(9'900'000);
    EXPECT_EQ(pacer.target(), FlipPacer::maxHoldNanoseconds);
    EXPECT_EQ(frame(2 * ms), FlipPacer::maxHoldNanoseconds - 2 * ms);
}

TEST_F(FlipPacerTest, AFrameTooSlowToHoldLeavesThePointWhereItWas) {
    // A crowded frame, or one that loads a picture.
    frames({2 * ms, 30 * ms});
    EXPECT_EQ(frame(2 * ms), FlipPacer::marginNanoseconds);
}

TEST_F(FlipPacerTest, OnlyAFlipInASlotStartedSinceTheLastOneIsHeld) {
    frame(5 * ms);
    const std::size_t held = sleeps.size();
    // A fast-forwarded flip, or a scene's own.
    EXPECT_FALSE(pacer.armed());
    pacer.hold();
    EXPECT_EQ(sleeps.size(), held);
    EXPECT_EQ(pacer.lastHoldNanoseconds(), 0);
    // Switched off, nothing is held; switching off drops a slot already started.
    pacer.slotStarted();
    pacer.enable(false);
    EXPECT_FALSE(pacer.armed());
    pacer.slotStarted();
    EXPECT_FALSE(pacer.armed());
    pacer.hold();
    EXPECT_EQ(sleeps.size(), held);
}

}  // namespace
