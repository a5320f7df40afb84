/*
 * Runs one parameterised test over a table of engine state, checking that tx::resetEngineState()
 * undoes whatever was changed. Each row pairs a function that disturbs some of the state with one
 * that checks it afterwards, and the test body calls the first, resets, empties the records and
 * calls the second. State that can be read is compared directly. State with no such view, such as
 * a random seed or the flush stop, is checked by using the engine and looking at what reaches the
 * fake platform or the captured console. The last row is the reverse: it disturbs nothing and
 * checks what a reset must leave alone.
 */
#include "app/EngineState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

// One piece of the engine's state: moved away from where a process starts,
// then, after the reset, looked at.
struct Piece {
    // Ends up in the gtest case name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    // Has to leave values that differ from the starting ones; otherwise the row would pass even if
    // the reset did nothing.
    std::function<void(fake::FakePlatform&)> move;
    // Runs after the reset with records and console lines emptied, so what it finds there was
    // caused by its own calls.
    std::function<void(fake::FakePlatform&, const fake::ConsoleCapture&)> expectAtStart;
};

// Found by gtest through argument-dependent lookup, so it stays in Piece's namespace; without it a
// failure would print the struct as raw bytes.
void PrintTo(const Piece& piece, std::ostream* os) { *os << piece.name; }

class EngineStateReset : public ::testing::TestWithParam<Piece> {
protected:
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
};

TEST_P(EngineStateReset, PutsItBackAsAProcessStarts) {
    GetParam().move(*fake);
    tx::resetEngineState();
    // Clearing comes after the reset, so calls made by move or by the reset itself cannot disturb
    // the exact counts below.
    fake->clearRecords();
    out.lines.clear();
    GetParam().expectAtStart(*fake, out);
}

// At namespace scope because the flush stop is a lambda without captures, which can reach only
// such variables. The reset knows nothing of it, so the check clears it by hand.
bool stopAsked = false;

INSTANTIATE_TEST_SUITE_P(
    Pieces, EngineStateReset,
    ::testing::Values(
        Piece{"Folders", [](auto&) {
                  tx::baseDir = "C:\\game\\";
                  tx::dataDirectory = "mine";
              },
              [](auto&, auto&) {
                  EXPECT_EQ(tx::baseDir, "");
                  EXPECT_EQ(tx::dataDirectory, "data");
              }},
        Piece{"CacheAndInput", [](auto&) { tx::createGlobals(); },
              [](auto&, auto&) {
                  EXPECT_EQ(tx::cache, nullptr);
                  EXPECT_EQ(tx::input, nullptr);
              }},
        Piece{"Screen", [](auto&) {
                  tx::screenWidth = 640;
                  tx::screenHeight = 360;
                  tx::speedFactor = 3;
                  // Any non-null address serves here; the row only compares the pointer.
                  tx::mainWindow = &stopAsked;
              },
              [](auto&, auto&) {
                  EXPECT_EQ(tx::screenWidth, 800);
                  EXPECT_EQ(tx::screenHeight, 600);
                  EXPECT_EQ(tx::speedFactor, 1);
                  EXPECT_EQ(tx::mainWindow, nullptr);
              }},
        Piece{"TextEncoding", [](auto&) { tx::textEncoding = tx::TextEncoding::Utf8; },
              [](auto&, auto&) { EXPECT_EQ(tx::textEncoding, tx::TextEncoding::ShiftJis); }},
        // Unseeded again: the next number asks the platform's counter for a seed.
        Piece{"RandomUnit", [](auto&) { tx::seedRandomUnit(42); },
              [](fake::FakePlatform& f, auto&) {
                  tx::randomUnit();
                  // A seed of 42 that outlived the reset would leave this count at 0.
                  EXPECT_EQ(f.count("PerformanceCounter"), 1);
              }},
        Piece{"RandomInt", [](auto&) { tx::seedRandomInt(42); },
              [](fake::FakePlatform& f, auto&) {
                  tx::randomInt(0, 9);
                  EXPECT_EQ(f.count("PerformanceCounter"), 1);
              }},
        Piece{"Diagnostics", [](auto&) { tx::setDiagnostics(false); },
              [](auto&, const fake::ConsoleCapture& lines) {
                  tx::consoleLine("on");
                  EXPECT_EQ(lines.lines, std::vector<std::string>{"on"});
              }},
        Piece{"DrawQueue", [](fake::FakePlatform& f) {
                  f.addImage("a.png", 8, 8);
                  tx::dxInit();
                  // One load and one delete move both graph counters off zero.
                  tx::deleteGraph(tx::loadGraph("a.png", 0), 0);
                  tx::queueBox(2, 0, 0, 8, 8, 0, 1, 0, 255, 255);
                  tx::setFlushStop([](void*) { return stopAsked = true; }, nullptr);
              },
              [](fake::FakePlatform& f, auto&) {
                  EXPECT_EQ(tx::graphLoadCount(), 0);
                  EXPECT_EQ(tx::graphDeleteCount(), 0);
                  for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) {
                      EXPECT_EQ(tx::queuedCount(layer), 0);
                      // Read before this check queues anything, since queued boxes need room and
                      // would hide a capacity that was kept.
                      EXPECT_EQ(tx::queueCapacity(layer), 0);
                  }
                  stopAsked = false;
                  // The stop is asked once per FLUSH_STOP_EVERY draws, so one box more takes the
                  // flush past the first asking. A stop still installed would set stopAsked and
                  // cut the drawing short.
                  for (int i = 0; i < tx::FLUSH_STOP_EVERY + 1; ++i) tx::queueBox(1, i, 0, 1, 1, 0, 1, 0, 255, 255);
                  tx::flushQueue();
                  EXPECT_FALSE(stopAsked);
                  // Exact on purpose: a flush cut short gives fewer, and the box left on layer 2
                  // by move would give one more.
                  EXPECT_EQ(f.boxDraws.size(), static_cast<std::size_t>(tx::FLUSH_STOP_EVERY + 1));
              }},
        // Empty, and filled anew as at start-up: the growth step is the new one.
        Piece{"Pools", [](auto&) {
                  tx::objPool.initPool(3);
                  tx::objPool.acquire();
                  tx::buttonPool.initPool(2);
                  tx::buttonPool.acquire();
              },
              [](auto&, const fake::ConsoleCapture& lines) {
                  EXPECT_EQ(tx::objPool.size(), 0u);
                  EXPECT_EQ(tx::buttonPool.size(), 0u);
                  tx::buttonPool.initPool(5);
                  // The sixth acquire goes one past the 5 the pool was set up with.
                  for (int i = 0; i < 6; ++i) tx::buttonPool.acquire();
                  // Holds only lines printed since the reset; those from the pools of 3 and 2 were
                  // cleared with the rest.
                  EXPECT_EQ(lines.lines, (std::vector<std::string>{"createActors:5", "createActors:5",
                                                                   "createActors:5", "createActors:10"}));
              }},
        Piece{"BurstPieces", [](auto&) { tx::tileCache[{7, tx::BurstCut{}}] = 8; },
              [](auto&, auto&) { EXPECT_TRUE(tx::tileCache.empty()); }},
        Piece{"Loop", [](auto&) { tx::loopState = {12, 3456, 0.5f, true}; },
              [](auto&, auto&) {
                  EXPECT_EQ(tx::loopState.frameCount, 0);
                  EXPECT_EQ(tx::loopState.lastFrameTime, 0);
                  EXPECT_EQ(tx::loopState.frameRemainder, 0.0f);
                  EXPECT_FALSE(tx::loopState.closeUndrawn);
              }},
        // What belongs to whoever installed or diverted it stays theirs.
        Piece{"BackendAndSinksStay", [](auto&) {},
              [](fake::FakePlatform& f, const fake::ConsoleCapture& lines) {
                  // Compares addresses: the backend must be the very object the fixture installed,
                  // not merely another fake.
                  EXPECT_EQ(&platform::current(), &f);
                  tx::consoleLine("still here");
                  EXPECT_EQ(lines.lines, std::vector<std::string>{"still here"});
              }}),
    casename::byName);

}  // namespace
