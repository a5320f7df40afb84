/*
 * Checks the layer over the platform's drawing calls: image operations that are counted, and a
 * queue whose records wait on numbered layers until tx::flushQueue() replays them. The queue
 * functions store a record; the flush walks the layers upwards, each in queueing order, and sets
 * brightness, blend mode and, where asked, font size before the draw. Queue contents and
 * capacities outlive a single call, so the fixture runs tx::dxInit() first and then clears the
 * fake's records. Tests compare the fake's recorded calls, the captured console lines, and the
 * queue's counts and capacities.
 */
#include "tx/DxLib.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Error.h"

namespace {

class DxLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(tx::dxInit(), 0);
        fake->clearRecords();
    }

    // The draw calls of the last flush, in order, without the state calls.
    std::vector<std::string> drawCalls() {
        // This local hides the fixture's console capture of the same name. The filter tests the
        // start of the text, so SetDrawBright and SetDrawBlendMode, which merely contain "Draw",
        // are left out.
        std::vector<std::string> out;
        for (const auto& c : fake->calls)
            if (c.rfind("Draw", 0) == 0) out.push_back(c);
        return out;
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
};

// ---- Start and end ----

using DxLibStart = DxLibTest;

TEST_F(DxLibStart, SizesEveryLayerToAHundredAndPassesTheInitResultOn) {
    for (int result : {0, -1}) {
        // Takes the capacity back to 0, so the 100 found below comes from this dxInit() call,
        // including the one whose result is -1.
        tx::resetDrawQueue();
        fake->initResult = result;
        EXPECT_EQ(tx::dxInit(), result);
        for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) {
            EXPECT_EQ(tx::queueCapacity(layer), 100);
            EXPECT_EQ(tx::queuedCount(layer), 0);
        }
    }
    // The fixture's own call is not counted, as its record was cleared in SetUp().
    EXPECT_EQ(fake->count("DxLib_Init()"), 2);
}

TEST_F(DxLibStart, EndPrintsTheImageCountersThenEndsThePlatform) {
    fake->addImage("a.png", 4, 4);
    const int a = tx::loadGraph("a.png", 0);
    tx::loadGraph("missing.png", 0);
    tx::derivationGraph(0, 0, 2, 2, a);
    tx::deleteGraph(a, 0);
    fake->clearRecords();
    tx::dxEnd();
    // Three loads are the good one, the missing file and the derived part; a failed load counts as
    // well.
    EXPECT_EQ(out.lines, std::vector<std::string>{"graph load:3 delete:1"});
    EXPECT_EQ(fake->calls, std::vector<std::string>{"DxLib_End()"});
}

TEST_F(DxLibStart, EndWithNothingLoadedPrintsZeros) {
    tx::dxEnd();
    EXPECT_EQ(out.lines, std::vector<std::string>{"graph load:0 delete:0"});
}

// ---- Counted image operations ----

using DxLibImages = DxLibTest;

TEST_F(DxLibImages, CountsEveryCreationAndReleaseFailuresIncluded) {
    fake->addImage("C:\\x\\logo.png", 10, 20);
    const int logo = tx::loadGraph("C:\\x\\logo.png", 0);
    EXPECT_NE(logo, -1);
    EXPECT_EQ(tx::loadGraph("C:\\x\\none.png", 0), -1);
    EXPECT_EQ(tx::graphLoadCount(), 2);

    const int part = tx::derivationGraph(1, 2, 3, 4, logo);
    EXPECT_NE(part, -1);
    // The bad source handle is still passed on to the platform and still counted, which takes the
    // total from 2 to 4 together with the part above.
    EXPECT_EQ(tx::derivationGraph(0, 0, 1, 1, -1), -1);
    EXPECT_EQ(tx::graphLoadCount(), 4);

    EXPECT_EQ(tx::deleteGraph(part, 0), 0);
    // A release that fails counts too, so the counters tell how often the calls were made, not how
    // many images are alive.
    EXPECT_EQ(tx::deleteGraph(-1, 0), -1);
    EXPECT_EQ(tx::graphDeleteCount(), 2);

    EXPECT_EQ(fake->calls, (std::vector<std::string>{
                               "LoadGraph(C:\\x\\logo.png,0)", "LoadGraph(C:\\x\\none.png,0)",
                               "DerivationGraph(1,2,3,4," + std::to_string(logo) + ")",
                               "DerivationGraph(0,0,1,1,-1)", "DeleteGraph(" + std::to_string(part) + ",0)",
                               "DeleteGraph(-1,0)"}));
}

TEST_F(DxLibImages, SeedGoesToThePlatformGenerator) {
    tx::seedRandom(-5);
    tx::seedRandom(12345);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"SRand(-5)", "SRand(12345)"}));
}

// ---- Flushing: layer order and queue order ----

using DxLibFlushOrder = DxLibTest;

TEST_F(DxLibFlushOrder, LayerFirstThenQueueOrder) {
    tx::queueBox(3, 1, 1, 2, 2, 0xff0000, 1, 0, 255, 255);
    tx::queueGraph(0, 10, 20, 1.0, 0.0, 7, 1, 0, 0, 255, 255);
    tx::queueText(3, 5, 6, 0, "hi", 0xffffff, 0, 0, 255, 255);
    tx::queueGraph(5, 30, 40, 1.0, 0.0, 8, 1, 0, 0, 255, 255);
    tx::queueBox(0, 3, 3, 4, 4, 0x00ff00, 0, 0, 255, 255);
    tx::queueGraph(2, 50, 60, 1.0, 0.0, 9, 1, 0, 0, 255, 255);
    EXPECT_EQ(tx::queuedCount(3), 2);
    EXPECT_EQ(tx::flushQueue(), 1);
    // Queued on layers 3, 0, 3, 5, 0, 2 and drawn as 0, 0, 2, 3, 3, 5; on layers 0 and 3 the
    // earlier record stays first, whatever its kind. Colours are printed in decimal: 0x00ff00 is
    // 65280.
    EXPECT_EQ(drawCalls(), (std::vector<std::string>{
                               "DrawRotaGraph(10,20,1,0,7,1,0)", "DrawBox(3,3,4,4,65280,0)",
                               "DrawRotaGraph(50,60,1,0,9,1,0)", "DrawBox(1,1,2,2,16711680,1)",
                               "DrawString(5,6,hi,16777215,0)", "DrawRotaGraph(30,40,1,0,8,1,0)"}));
    for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) EXPECT_EQ(tx::queuedCount(layer), 0);

    // Flushed records are gone: a second flush draws nothing.
    fake->clearRecords();
    tx::flushQueue();
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(DxLibFlushOrder, EachRecordSetsBrightnessThenBlendThenDraws) {
    tx::queueGraph(1, -3, 7, 2.5, 0.25, 11, 0, 1, 1, 128, 200);
    tx::queueBox(1, 0, 0, 800, 600, 0x123456, 1, 2, 64, 10);
    tx::queueText(1, 9, 8, 24, "abc", 0xabcdef, 0x010203, 0, 0, 0);
    tx::flushQueue();
    // Brightness is one value used for the three channels. The font size comes last before the
    // text, and only the text record has one. In decimal 0x123456 is 1193046 and 0xabcdef is
    // 11259375.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{
                               "SetDrawBright(200,200,200)", "SetDrawBlendMode(1,128)",
                               "DrawRotaGraph(-3,7,2.5,0.25,11,0,1)", "SetDrawBright(10,10,10)",
                               "SetDrawBlendMode(2,64)", "DrawBox(0,0,800,600,1193046,1)",
                               "SetDrawBright(0,0,0)", "SetDrawBlendMode(0,0)", "SetFontSize(24)",
                               "DrawString(9,8,abc,11259375,66051)"}));
    // Exact values survive the record, not just their printed form.
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    EXPECT_EQ(fake->graphDraws[0].exRate, 2.5);
    EXPECT_EQ(fake->graphDraws[0].angle, 0.25);
    EXPECT_EQ(fake->graphDraws[0].state.blendParam, 128);
    ASSERT_EQ(fake->boxDraws.size(), 1u);
    EXPECT_EQ(fake->boxDraws[0].color, 0x123456u);
    EXPECT_EQ(fake->boxDraws[0].state.bright, 10);
}

TEST_F(DxLibFlushOrder, StateIsNotRestoredAfterTheFlush) {
    tx::queueBox(4, 0, 0, 1, 1, 0, 1, 2, 77, 33);
    tx::flushQueue();
    // The last record's settings stay on the platform, so drawing that bypasses the queue after a
    // flush inherits them.
    EXPECT_EQ(fake->state.blendMode, 2);
    EXPECT_EQ(fake->state.blendParam, 77);
    EXPECT_EQ(fake->state.bright, 33);
    EXPECT_EQ(fake->count("SetDrawBlendMode"), 1);
}

// ---- Records of frames that are not drawn ----

using DxLibUndrawnFrames = DxLibTest;

TEST_F(DxLibUndrawnFrames, WaitForTheNextFlushInQueueOrder) {
    // With no flush between frames, older records are neither replaced nor dropped; they are drawn
    // first, so three blended boxes lie on top of each other.
    tx::queueBox(3, 0, 0, 800, 600, 1, 1, 1, 50, 255);  // frame 1, not drawn
    tx::queueBox(3, 0, 0, 800, 600, 2, 1, 1, 60, 255);  // frame 2, not drawn
    tx::queueBox(3, 0, 0, 800, 600, 3, 1, 1, 70, 255);  // frame 3, drawn
    tx::flushQueue();
    ASSERT_EQ(fake->boxDraws.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(fake->boxDraws[i].color, i + 1);
        EXPECT_EQ(fake->boxDraws[i].state.blendParam, 50 + 10 * static_cast<int>(i));
    }
}

TEST_F(DxLibUndrawnFrames, TextIsKeptUntilTheFlushThatDrawsIt) {
    {
        // The inner scope destroys the source string before the flush, so the record has to own
        // its text; the length rules out a string that keeps its characters inside itself.
        std::string text = "a text long enough to live on the heap, not in the string itself";
        tx::queueText(2, 0, 0, 0, std::move(text), 0, 0, 0, 255, 255);
    }
    tx::queueText(2, 0, 0, 0, std::string("short"), 0, 0, 0, 255, 255);
    tx::flushQueue();
    ASSERT_EQ(fake->textDraws.size(), 2u);
    EXPECT_EQ(fake->textDraws[0].text, "a text long enough to live on the heap, not in the string itself");
    EXPECT_EQ(fake->textDraws[1].text, "short");
}

// ---- Growth ----

using DxLibGrowth = DxLibTest;

// ---- A flush that gives way ----

// Records on layers 1 and 4, 300 each: the x is the queueing order.
void queueSixHundred() {
    // Split over two layers, yet x still rises from 0 to 599 in draw order, since layer 1 is drawn
    // before layer 4.
    for (int i = 0; i < 600; ++i) tx::queueGraph(i < 300 ? 1 : 4, i, 0, 1.0, 0.0, 7, 1, 0, 0, 255, 255);
}

TEST_F(DxLibTest, FlushAsksEverySoManyRecordsAndOnTrueDropsTheRest) {
    // State for the callback, which has no captures and so can be passed as a plain function; it
    // reaches this through the context pointer. With stopAt = 0 the answer is never true, because
    // the list already holds one entry when it is compared.
    struct Asked {
        std::vector<std::size_t> drawnAt;  // draws issued when asked
        std::size_t stopAt;                // the ask that says stop; 0 = never
        const std::vector<fake::GraphDraw>* draws;
    } asked{{}, 2, &fake->graphDraws};
    tx::setFlushStop(
        [](void* context) {
            auto& a = *static_cast<Asked*>(context);
            a.drawnAt.push_back(a.draws->size());
            return a.drawnAt.size() == a.stopAt;
        },
        &asked);
    queueSixHundred();
    EXPECT_EQ(tx::flushQueue(), 1);
    const auto n = static_cast<std::size_t>(tx::FLUSH_STOP_EVERY);
    // The asks come after n and 2n draws in all, so the count runs on from layer 1 into layer 4
    // instead of starting again.
    EXPECT_EQ(asked.drawnAt, (std::vector<std::size_t>{n, 2 * n}));
    ASSERT_EQ(fake->graphDraws.size(), 2 * n);
    // The x values count from 0, so the last of 2n draws carries 2n - 1.
    EXPECT_EQ(fake->graphDraws.back().x, static_cast<int>(2 * n - 1));
    // The records not drawn are thrown away, not kept for the next flush, and the call above still
    // returned 1.
    for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) EXPECT_EQ(tx::queuedCount(layer), 0) << layer;

    // The next frame draws its own records, whole, and nothing left over.
    asked = {{}, 0, &fake->graphDraws};
    fake->graphDraws.clear();
    queueSixHundred();
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 600u);
    for (int i = 0; i < 600; ++i) EXPECT_EQ(fake->graphDraws[static_cast<std::size_t>(i)].x, i);
    EXPECT_EQ(asked.drawnAt.size(), 2u);

    // Unset, nothing is asked.
    tx::setFlushStop(nullptr, nullptr);
    asked = {{}, 0, &fake->graphDraws};
    queueSixHundred();
    tx::flushQueue();
    EXPECT_TRUE(asked.drawnAt.empty());
}

TEST_F(DxLibGrowth, FullLayerSaysSoAndGrowsByTwoHundredKeepingItsRecords) {
    // Exactly 100 records fill the layer without a message; it is the 101st that reports the old
    // capacity and adds 200.
    for (int i = 0; i < 100; ++i) tx::queueGraph(2, i, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    EXPECT_TRUE(out.lines.empty());
    tx::queueGraph(2, 100, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    EXPECT_EQ(out.lines, std::vector<std::string>{"over drawing queue. 100"});
    EXPECT_EQ(tx::queueCapacity(2), 300);
    for (int i = 101; i < 300; ++i) tx::queueGraph(2, i, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    EXPECT_EQ(out.lines.size(), 1u);
    // The 301st record is the next to find the layer full, at 300, and takes it to 500.
    tx::queueGraph(2, 300, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"over drawing queue. 100", "over drawing queue. 300"}));
    EXPECT_EQ(tx::queueCapacity(2), 500);
    // Other layers are untouched.
    EXPECT_EQ(tx::queueCapacity(1), 100);

    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 301u);
    // Order must hold across both places where the layer grew.
    for (int i = 0; i < 301; ++i) ASSERT_EQ(fake->graphDraws[static_cast<std::size_t>(i)].x, i);
}

TEST_F(DxLibGrowth, NeverMovesTheRecordsAlreadyQueued) {
    for (int i = 0; i < 100; ++i) tx::queueGraph(3, i, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    // Pointers to the first and last record of the original 100, taken just before the layer has
    // to grow.
    const tx::QUEUE_DRAWING* first = tx::queuedRecord(3, 0);
    const tx::QUEUE_DRAWING* last = tx::queuedRecord(3, 99);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    for (int i = 100; i < 700; ++i) tx::queueGraph(3, i, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255);
    // 700 records grow the layer three times, from 100 to 300, 500 and 700. Storage that moved its
    // contents to a larger block would leave the two pointers dangling, so growth has to add room
    // beside the old records.
    EXPECT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(tx::queuedRecord(3, 0), first);
    EXPECT_EQ(tx::queuedRecord(3, 99), last);
    EXPECT_EQ(first->graph.x, 0);
    EXPECT_EQ(last->graph.x, 99);
    EXPECT_EQ(tx::queuedRecord(3, 699)->graph.x, 699);
    // The index one past the last queued record gives null.
    EXPECT_EQ(tx::queuedRecord(3, 700), nullptr);
}

TEST_F(DxLibGrowth, ALayerWithNoRoomYetGrowsFromZero) {
    // After this reset the layers have no room at all, so the first record already reports 0 and
    // grows to 200, and the 201st grows to 400.
    tx::resetDrawQueue();
    for (int i = 0; i < 201; ++i) tx::queueBox(1, i, 0, 0, 0, 0, 0, 0, 255, 255);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"over drawing queue. 0", "over drawing queue. 200"}));
    EXPECT_EQ(tx::queueCapacity(1), 400);
    tx::flushQueue();
    ASSERT_EQ(fake->boxDraws.size(), 201u);
    for (int i = 0; i < 201; ++i) ASSERT_EQ(fake->boxDraws[static_cast<std::size_t>(i)].x1, i);
}

TEST_F(DxLibGrowth, NeverShrinksSoTheNextBusyFrameIsQuiet) {
    for (int i = 0; i < 150; ++i) tx::queueBox(0, i, 0, 0, 0, 0, 0, 0, 255, 255);
    tx::flushQueue();
    out.lines.clear();
    // The first 150 records raised the capacity from 100 to 300, and the flush emptied the layer
    // but kept that room, so 300 now fit exactly and silently.
    for (int i = 0; i < 300; ++i) tx::queueBox(0, i, 0, 0, 0, 0, 0, 0, 255, 255);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(tx::queueCapacity(0), 300);
}

TEST_F(DxLibGrowth, RecordsQueuedAcrossUndrawnFramesCountTowardsTheSameLayer) {
    // Three frames of 40 make 120 records; the message comes in the third frame, at the 101st,
    // though no single frame comes near the limit.
    for (int frame = 0; frame < 3; ++frame)
        for (int i = 0; i < 40; ++i) tx::queueBox(5, frame, i, 0, 0, 0, 0, 0, 255, 255);
    EXPECT_EQ(out.lines, std::vector<std::string>{"over drawing queue. 100"});
    EXPECT_EQ(tx::queuedCount(5), 120);
}

// ---- Font size ----

using DxLibFontSize = DxLibTest;

TEST_F(DxLibFontSize, ZeroOrLessKeepsTheLatestSizeSetAcrossFlushes) {
    tx::queueText(0, 0, 0, 0, "first", 0, 0, 0, 255, 255);
    tx::queueText(0, 0, 0, 24, "big", 0, 0, 0, 255, 255);
    tx::queueText(0, 0, 0, -3, "still big", 0, 0, 0, 255, 255);
    tx::flushQueue();
    tx::queueText(0, 0, 0, 0, "next frame", 0, 0, 0, 255, 255);
    tx::queueText(0, 0, 0, 12, "small", 0, 0, 0, 255, 255);
    tx::flushQueue();
    ASSERT_EQ(fake->textDraws.size(), 5u);
    // "still big" follows a 24 and keeps it, and "next frame" keeps it across the flush, since a
    // size of 0 or less sends no SetFontSize at all.
    const std::vector<int> sizes = {16, 24, 24, 24, 12};  // 16: the platform's default
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(fake->textDraws[i].state.fontSize, sizes[i]) << fake->textDraws[i].text;
    EXPECT_EQ(fake->callsStartingWith("SetFontSize"),
              (std::vector<std::string>{"SetFontSize(24)", "SetFontSize(12)"}));
}

TEST_F(DxLibFontSize, TextWidthAsksThePlatformAndAllocatesNothingOnceGrown) {
    const std::string line(100, 'x');
    // The view covers 3 of 100 characters and has no terminator of its own, yet just "xxx" reaches
    // the platform. Three bytes at size 20 give 3 * 10 = 30.
    EXPECT_EQ(tx::textWidth(std::string_view(line).substr(0, 3), 20), 30);  // the double's half a size a byte
    EXPECT_EQ(fake->callsStartingWith("GetDrawStringWidth"), std::vector<std::string>{"GetDrawStringWidth(xxx,20)"});
    fake->recordCalls = false;
    // The full-length call comes before the scope so that any buffer for the text has already
    // grown to 100 characters.
    tx::textWidth(line, 20);
    fake::AllocationScope scope;
    // 100 characters at half of 16 make 800, which also shows that measuring with 20 before did
    // not change the current size.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tx::textWidth(line, 0), 800);  // 0: the platform's current size, 16
    EXPECT_EQ(scope.count(), 0u);
}

// ---- Bad layers ----

struct BadLayerCase {
    const char* operation;
    std::function<void(int)> queue;
};

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the one from DxLibTest.
class DxLibBadLayer : public DxLibTest, public ::testing::WithParamInterface<int> {};

TEST_P(DxLibBadLayer, IsAnIndexErrorOfTheModuleAndQueuesNothing) {
    const std::vector<BadLayerCase> operations = {
        {"queueGraph", [](int l) { tx::queueGraph(l, 0, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255); }},
        {"queueBox", [](int l) { tx::queueBox(l, 0, 0, 1, 1, 0, 1, 0, 255, 255); }},
        {"queueText", [](int l) { tx::queueText(l, 0, 0, 0, "x", 0, 0, 0, 255, 255); }},
    };
    for (const auto& op : operations) {
        try {
            op.queue(GetParam());
            ADD_FAILURE() << op.operation << " accepted layer " << GetParam();
        } catch (const tx::Error& e) {
            // The error must be the module's own type with this text. The number in brackets may
            // be any run of digits; a minus sign would not match.
            EXPECT_TRUE(std::regex_match(e.what(), std::regex(R"(index out of range: tx\.DxLib\([0-9]+\))")))
                << op.operation << ": " << e.what();
        }
    }
    // A refused record must leave no trace: no layer holds anything, and the flush sends not even
    // a state call.
    for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) EXPECT_EQ(tx::queuedCount(layer), 0);
    tx::flushQueue();
    EXPECT_TRUE(fake->calls.empty());
}

// Just outside the valid range of 0 to 5 on both sides, and the extremes of int. The names go
// through casename::number because a test name cannot contain a minus sign.
INSTANTIATE_TEST_SUITE_P(Layers, DxLibBadLayer, ::testing::Values(-1, 6, 7, 100, INT_MIN, INT_MAX),
                         [](const auto& info) { return "Layer" + casename::number(info.param); });

TEST_F(DxLibTest, EdgeLayersAreAccepted) {
    EXPECT_EQ(tx::queueGraph(0, 0, 0, 1.0, 0.0, 1, 1, 0, 0, 255, 255), 1);
    EXPECT_EQ(tx::queueBox(5, 0, 0, 1, 1, 0, 1, 0, 255, 255), 1);
    EXPECT_EQ(tx::queueText(5, 0, 0, 0, "x", 0, 0, 0, 255, 255), 1);
    EXPECT_EQ(tx::queuedCount(0), 1);
    EXPECT_EQ(tx::queuedCount(5), 2);
}

// ---- Steady state ----

using DxLibSteadyState = DxLibTest;

TEST_F(DxLibSteadyState, QueueAndFlushAllocateNothingOnceTextBuffersHaveGrown) {
    auto frame = [](const std::vector<std::string>& texts) {
        for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) {
            // 120 images and a box overfill the initial 100, so the first frame makes each layer
            // grow; with the eight texts layer 4 holds 129, still within 300.
            for (int i = 0; i < 120; ++i) tx::queueGraph(layer, i, i, 1.0, 0.5, 1, 1, 0, 1, 200, 255);
            tx::queueBox(layer, 0, 0, 800, 600, 0, 1, 1, 128, 255);
        }
        for (const auto& t : texts) tx::queueText(4, 10, 10, 18, t, 0xffffff, 0, 0, 255, 255);
        tx::flushQueue();
    };
    auto makeTexts = [](std::size_t length) {
        std::vector<std::string> texts;
        for (int i = 0; i < 8; ++i) texts.push_back(std::string(length, static_cast<char>('a' + i)));
        return texts;
    };
    const auto longest = makeTexts(200);
    frame(longest);  // the first frame grows the layers and the records' text buffers
    // Switched off after the first frame, because the fake's own records would allocate.
    fake->recordCalls = false;
    // Both sets of texts are built before the scope opens, so their strings are not counted.
    const auto shorter = makeTexts(120);
    std::size_t allocations = 0;
    {
        fake::AllocationScope scope;
        frame(longest);
        // The shorter texts between two long frames check that a record keeps its larger buffer
        // when it is reused for less.
        frame(shorter);
        frame(longest);
        // Read into a variable so that the expectation itself runs outside the counted scope.
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
