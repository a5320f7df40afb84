#include "platform/sdl/FrameRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using platform::FrameRecord;
using Verdict = FrameRecord::Verdict;

namespace {

FrameRecord::Call graph(int x, double scale = 1.0) {
    FrameRecord::Call call;
    call.kind = FrameRecord::Kind::Graph;
    call.ints = {x, 0, 1, 1, 0, 0};
    call.reals = {scale, 0.0};
    return call;
}

FrameRecord::Call text() {
    FrameRecord::Call call;
    call.kind = FrameRecord::Kind::Text;
    call.state[5] = 16;
    return call;
}

TEST(FrameRecord, TextsCompareByTheirBytesNotByWhereTheyLie) {
    FrameRecord record;
    // The draw queue hands the same buffer over from frame to frame.
    char buffer[8] = "abc";
    record.add(text(), buffer);
    record.endFrame();
    EXPECT_EQ(record.add(text(), buffer), Verdict::Held);
    EXPECT_TRUE(record.still());
    record.endFrame();
    std::strcpy(buffer, "abd");
    EXPECT_EQ(record.add(text(), buffer), Verdict::ReplayThenDraw);
    EXPECT_FALSE(record.still());
    record.endFrame();
    // No text at all is not an empty one.
    buffer[0] = '\0';
    record.add(text(), buffer);
    record.endFrame();
    EXPECT_EQ(record.add(text(), nullptr), Verdict::ReplayThenDraw);
}

TEST(FrameRecord, HeldCallsAreTheFramesOwnUntilTheFirstThatDiffers) {
    FrameRecord record;
    // Nothing is shown yet: the first call differs, the rest are drawn.
    EXPECT_EQ(record.add(graph(1)), Verdict::ReplayThenDraw);
    for (int x : {2, 3}) EXPECT_EQ(record.add(graph(x)), Verdict::Draw);
    record.endFrame();
    EXPECT_EQ(record.add(graph(1)), Verdict::Held);
    EXPECT_EQ(record.add(graph(2)), Verdict::Held);
    ASSERT_EQ(record.held().size(), 2u);
    EXPECT_EQ(record.held()[1].ints[0], 2);
    EXPECT_EQ(record.add(graph(9)), Verdict::ReplayThenDraw);
    // The rest is drawn as it comes, even where it is the same again.
    EXPECT_EQ(record.add(graph(3)), Verdict::Draw);
    EXPECT_FALSE(record.still());
    record.endFrame();
    // The frame drawn is the one the next is held against.
    for (int x : {1, 2, 9, 3}) EXPECT_EQ(record.add(graph(x)), Verdict::Held);
    EXPECT_TRUE(record.still());
}

TEST(FrameRecord, ANumberThatIsNoNumberIsNeverTheSame) {
    FrameRecord record;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    record.add(graph(1, nan));
    record.endFrame();
    EXPECT_EQ(record.add(graph(1, nan)), Verdict::ReplayThenDraw);
}

TEST(FrameRecord, InvalidatedMidFrameTheHeldCallsAreDrawnAndTheFrameShown) {
    FrameRecord record;
    record.add(graph(1));
    record.add(graph(2));
    record.endFrame();
    EXPECT_EQ(record.add(graph(1)), Verdict::Held);
    record.invalidate();
    EXPECT_EQ(record.add(graph(2)), Verdict::ReplayThenDraw);
    EXPECT_FALSE(record.still());
    record.endFrame();
    // Invalidated with every call held: the flip draws them all.
    record.add(graph(1));
    record.add(graph(2));
    record.invalidate();
    EXPECT_FALSE(record.still());
    EXPECT_TRUE(record.settle());
    EXPECT_EQ(record.held().size(), 2u);
    EXPECT_FALSE(record.settle());
}

}  // namespace
