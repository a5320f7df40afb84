// Afterimages and burst pieces: what they take from their source, where they
// land, how the shared piece table is filled, and how they live in the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineStage.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

// A fresh sprite pool of 100, an empty piece table, and a few pictures on disk.
class EffectsWorld : public fake::EngineStage {
protected:
    // The base stage is set up first, since the pictures, pool and seed build on it. The records
    // and console lines are cleared last, so a test sees nothing from the setup itself.
    void SetUp() override {
        EngineStage::SetUp();
        addImage("chip", 20, 12);
        addImage("tile", 24, 24);
        addImage("face", 64, 32);
        addImage("btn", 64, 64);
        addImage("btn_on", 64, 64);
        tx::objPool.initPool(100);
        // A fixed seed makes the draws repeatable. SpinAndVelocityFollowThreeDrawsPerPieceInOrder
        // seeds with 42 again to replay them, so the two numbers must stay equal.
        tx::seedRandomUnit(42);
        source.reset();
        fake->clearRecords();
        console.lines.clear();
    }
    // The sprites in use. On a fresh pool of 100 the first 99 acquired sit at
    // indices 1, 2, ... so this is also the order they were made in.
    static std::vector<tx::Obj*> inUse() {
        std::vector<tx::Obj*> out;
        // Walks the pool by index. A released sprite drops out of the list, and the pointers refer
        // to the pool's own sprites, so later updates show through them.
        for (std::size_t i = 0; i < tx::objPool.size(); ++i)
            if (!tx::objPool.at(i).free) out.push_back(&tx::objPool.at(i));
        return out;
    }
    // Offsets of the pieces from the source's centre, in the order made.
    std::vector<std::pair<float, float>> offsets() const {
        // Measured against the fixture's source, so this is useful only when source itself made
        // the burst and has not moved since.
        std::vector<std::pair<float, float>> out;
        for (const tx::Obj* p : inUse()) out.emplace_back(p->x - source.x, p->y - source.y);
        return out;
    }
    // Attaches the picture and forgets the cache's own calls and lines.
    void show(tx::Obj& sprite, const char* name) {
        // Loading has to come before the clearing, or the load would show up among the calls and
        // lines that the test compares exactly.
        sprite.setImage(name);
        fake->clearRecords();
        console.lines.clear();
    }
    // A 20 x 12 picture at (200, 100).
    void chipAt200x100() {
        show(source, "chip");
        source.x = 200;
        source.y = 100;
    }
    // The line printed when a piece is newly cut: the source picture's handle, then the column and
    // row of the cell that caused the cut. That is the first cell of the walk, hence 0,0.
    std::string cachedLine(int handle) const { return "cached:" + std::to_string(handle) + ",0,0"; }

    // Lives outside the pool, so inUse() does not list it and objPool.updateAll() does not move
    // it.
    tx::Obj source;
};

// These empty fixtures add nothing to the world; they only group the tests by subject in the test
// names.
class BurstPieces : public EffectsWorld {};
class BurstLines : public EffectsWorld {};
class BurstRandom : public EffectsWorld {};
class BurstTileCache : public EffectsWorld {};
class BurstLifecycle : public EffectsWorld {};
class Afterimage : public EffectsWorld {};
class AfterimageAllocation : public EffectsWorld {};

// Three pieces for every cell.
struct Dense : tx::Obj {
    // Replaces the default of one piece per cell. The pieces of a cell differ in how widely they
    // scatter, which the BurstRandom test checks.
    std::int32_t burstDensity() override { return 3; }
};

TEST_F(BurstPieces, TwentyByTwelveMakesSixPiecesColumnByColumn) {
    chipAt200x100();
    source.make_burst_particle();
    // Cells are 8 wide and a partly covered one counts: 20 / 8 gives 3 columns and 12 / 8 gives 2
    // rows. The walk starts at the top left, -20 / 2 = -10 and -12 / 2 = -6, and runs down a
    // column before moving 8 to the right.
    const std::vector<std::pair<float, float>> expected = {
        {-10, -6}, {-10, 2}, {-2, -6}, {-2, 2}, {6, -6}, {6, 2},
    };
    EXPECT_EQ(offsets(), expected);
    // The table's key is the picture's handle together with the cut, here the default one. at()
    // throws if the burst stored no such entry.
    const int piece = tx::tileCache.at({source.image, tx::BurstCut{}});
    for (const tx::Obj* p : inUse()) {
        EXPECT_EQ(p->image, piece);
        EXPECT_TRUE(p->hasImage);
        // The pieces share one handle that stays in the table for later bursts, so no single piece
        // may own it.
        EXPECT_FALSE(p->ownsImage);
        EXPECT_EQ(p->layer, 3);
        EXPECT_EQ(p->life, 90);
        EXPECT_EQ(p->blendMode, 1);
        // Alpha loses 1 per update, so over a life of 90 it does not reach 0. The lifecycle test
        // below follows it down to 7.
        EXPECT_EQ(p->alpha, 96.0f);
        EXPECT_EQ(p->alphaSpeed, -1.0f);
        EXPECT_EQ(p->scale, 1.0f);
        EXPECT_EQ(p->angle, 0.0f);
        EXPECT_EQ(p->ax, 0.0f);
        EXPECT_EQ(p->ay, 0.0f);
    }
}

TEST_F(BurstPieces, TheSourceIsLeftAsItWas) {
    chipAt200x100();
    source.vx = 4;
    source.angle = 0.5f;
    const int image = source.image;
    source.make_burst_particle();
    EXPECT_EQ(source.x, 200.0f);
    EXPECT_EQ(source.vx, 4.0f);
    EXPECT_EQ(source.angle, 0.5f);
    EXPECT_EQ(source.width, 20.0f);
    EXPECT_EQ(source.image, image);
    EXPECT_TRUE(source.visible);
    EXPECT_EQ(source.layer, 0);
}

struct CellCase {
    const char* name;
    // Set directly on the sprite in place of the picture's own size, so a case may be zero,
    // negative or no multiple of 8.
    float width, height;
    // When set, a cell is kept only if its row is not less than its column. A 32 x 16 sprite has 4
    // columns and 2 rows, and keeps (0, 0), (0, 1) and (1, 1).
    bool lowerTriangle;
    std::vector<std::pair<int, int>> cells;  // (column, row), in the order made
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class BurstCells : public EffectsWorld, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BurstCells, OnePiecePerCellOfTheWalk) {
    const CellCase& c = GetParam();
    // The picture comes before the size, because attaching it sets width and height from the
    // picture and would overwrite the case's values.
    source.setImage("tile");
    source.x = 300;
    source.y = 200;
    source.width = c.width;
    source.height = c.height;
    source.burstLowerTriangle = c.lowerTriangle;
    source.make_burst_particle();
    std::vector<std::pair<float, float>> expected;
    // For the 17 x 9 case the first cell lies at (-8.5, -4.5) and the last, column 2 and row 1, at
    // (7.5, 3.5). These values are exact in float, so the lists can be compared with plain
    // equality.
    for (auto [i, j] : c.cells) expected.emplace_back(-c.width / 2 + 8.0f * i, -c.height / 2 + 8.0f * j);
    EXPECT_EQ(offsets(), expected);
}

// The sizes probe the rounding up of the cell count, 17 giving 3 columns and 9 giving 2 rows, and
// the sizes of zero or less that must give no cells. The closing lambda turns the case name into
// the test's suffix, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Walk, BurstCells,
    ::testing::Values(
        CellCase{"ExactMultipleOfEight", 16, 16, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        CellCase{"PartlyCoveredLastColumnAndRow", 17, 9, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        CellCase{"LowerTriangleOfThreeByThree", 24, 24, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}},
        CellCase{"LowerTriangleOfAWideSprite", 32, 16, true, {{0, 0}, {0, 1}, {1, 1}}},
        CellCase{"LowerTriangleOfATallSprite", 8, 24, true, {{0, 0}, {0, 1}, {0, 2}}},
        CellCase{"OneColumn", 5, 20, false, {{0, 0}, {0, 1}, {0, 2}}},
        CellCase{"ZeroWidth", 0, 24, false, {}},
        CellCase{"NegativeHeight", 24, -8, false, {}},
        CellCase{"SizeNotYetKnown", -1, -1, false, {}}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST_F(BurstPieces, RotatedByAQuarterTurnTheFirstCellSitsAtEightMinusEight) {
    source.setImage("tile");
    source.width = source.height = 16;
    source.x = 100;
    source.y = 100;
    source.angle = std::numbers::pi_v<float> / 2;
    source.scale = 3;  // not applied to the offsets
    source.make_burst_particle();
    const auto o = offsets();
    ASSERT_EQ(o.size(), 4u);
    // The turn takes an offset (x, y) to (-y, x). Unrotated, the cells are (-8, -8), (-8, 0), (0,
    // -8) and (0, 0); the first becomes (8, -8) and the second (0, -8).
    const std::pair<float, float> expected[] = {{8, -8}, {0, -8}, {8, 0}, {0, 0}};
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // The float value of pi / 2 is rounded, so sine and cosine leave a tiny error and exact
        // comparison would fail.
        EXPECT_NEAR(o[n].first, expected[n].first, 1e-4);
        EXPECT_NEAR(o[n].second, expected[n].second, 1e-4);
    }
    // The pieces spin by themselves; they do not take the source's angle.
    EXPECT_EQ(inUse()[0]->angle, 0.0f);
}

// The middle line appears because this burst had to cut the piece. The last line, despite its
// "pos:" label, prints the source's vx and vy, which are 0 here, and not its place at (200, 100).
TEST_F(BurstLines, FirstBurstOfAPicturePrintsThreeLines) {
    chipAt200x100();
    source.make_burst_particle();
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"make_burst_particle", cachedLine(source.image), "pos: 0, 0"}));
}

TEST_F(BurstLines, TheCachedLineNamesTheFirstCellThatMakesAPiece) {
    // A density of 0 makes nothing and cuts nothing, so no cell is ever named.
    struct Empty : tx::Obj {
        std::int32_t burstDensity() override { return 0; }
    } empty;
    empty.reset();
    show(empty, "tile");
    // The 24 x 24 picture does have cells to walk. The cut is made on demand for a piece, so with
    // no pieces there is neither a cut nor a "cached:" line.
    empty.make_burst_particle();
    EXPECT_EQ(console.lines, (std::vector<std::string>{"make_burst_particle", "pos: 0, 0"}));
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    EXPECT_TRUE(inUse().empty());
}

// Visibility is tested before anything else happens, so not even the opening line is printed.
TEST_F(BurstLines, AnInvisibleSourcePrintsNothingAndMakesNothing) {
    chipAt200x100();
    source.visible = false;
    source.make_burst_particle();
    EXPECT_TRUE(console.lines.empty());
    EXPECT_TRUE(inUse().empty());
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    EXPECT_TRUE(tx::tileCache.empty());
}

// Picture and flag are set by hand, which leaves width and height at -1. The walk then has no
// cells, but the lines before and after it are still printed.
TEST_F(BurstLines, ASizeNotYetKnownPrintsTheFirstAndLastLinesOnly) {
    source.image = 7;
    source.hasImage = true;
    source.vx = 1.5f;
    source.make_burst_particle();
    EXPECT_EQ(console.lines, (std::vector<std::string>{"make_burst_particle", "pos: 1.5, 0"}));
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    EXPECT_TRUE(tx::tileCache.empty());
}

TEST_F(BurstLines, VelocityIsPrintedInTheGeneralFormat) {
    struct Case {
        float vx, vy;
        const char* line;
    };
    // The general format keeps six significant digits and drops trailing zeros: 1234567 becomes
    // 1.23457e+06, 0.1f shows as 0.1 in spite of its rounding, and negative zero keeps its sign.
    const Case cases[] = {
        {5, -3, "pos: 5, -3"},
        {0.1f, -0.25f, "pos: 0.1, -0.25"},
        {1e-5f, 1234567.0f, "pos: 1e-05, 1.23457e+06"},
        {-0.0f, 100.0f, "pos: -0, 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        console.lines.clear();
        source.vx = c.vx;
        source.vy = c.vy;
        source.make_burst_particle();  // size unset: only the two lines
        ASSERT_EQ(console.lines.size(), 2u);
        EXPECT_EQ(console.lines[1], c.line);
    }
}

TEST_F(BurstRandom, SpinAndVelocityFollowThreeDrawsPerPieceInOrder) {
    // What the generator hands out for two cells of three pieces each.
    std::vector<double> r;
    // Six pieces at three draws apiece make 18 values, taken from the seed set in SetUp. An extra
    // draw anywhere in the burst would shift the later values and break the comparison.
    for (int n = 0; n < 3 * 6; ++n) r.push_back(tx::randomUnit());
    // If neighbouring draws were equal, a burst that used them in the wrong order could still
    // pass.
    ASSERT_NE(r[0], r[1]);
    ASSERT_NE(r[1], r[2]);
    // Rewinds the generator so that the burst receives the same 18 values.
    tx::seedRandomUnit(42);

    Dense dense;
    dense.reset();
    dense.setImage("tile");
    // One column and two rows of cells, each cell making three pieces through Dense.
    dense.width = 8;
    dense.height = 16;
    dense.x = 50;
    dense.y = 60;
    dense.vx = 5;
    dense.vy = -3;
    dense.make_burst_particle();

    const auto pieces = inUse();
    ASSERT_EQ(pieces.size(), 6u);
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        SCOPED_TRACE(n);
        const tx::Obj& p = *pieces[n];
        const double r1 = r[3 * n], r2 = r[3 * n + 1], r3 = r[3 * n + 2];
        // The factor depends on the piece's number within its cell, not on the cell, so it starts
        // again at 2 for the fourth piece.
        const double spread = 2.0 * static_cast<double>(n % 3) + 2.0;  // 2, 4, 6 within a cell
        // A draw of 0 gives -0.01 and a draw of 1 gives -0.005, so the starting spin is negative.
        const float angleSpeed = static_cast<float>(r1 * 0.005 - 0.01);
        EXPECT_FLOAT_EQ(p.angleSpeed, angleSpeed);
        // A tenth of the spin with the opposite sign, which brings it to zero in ten updates and
        // then reverses it.
        EXPECT_FLOAT_EQ(p.angleAccel, static_cast<float>(angleSpeed * -0.1));
        // The piece inherits a tenth of the source's velocity, 5 giving 0.5 and -3 giving -0.3.
        // The draw adds between -0.4 and 0.4 times the spread, so up to 0.8 for the first piece of
        // a cell and 2.4 for the third.
        EXPECT_FLOAT_EQ(p.vx, static_cast<float>(0.5 + spread * (r2 * 0.8 - 0.4)));
        EXPECT_FLOAT_EQ(p.vy, static_cast<float>(-0.3 + spread * (r3 * 0.8 - 0.4)));
        // The top row starts at -16 / 2 = -8 and the second one 8 lower, at 0.
        EXPECT_EQ(p.y - dense.y, n < 3 ? -8.0f : 0.0f);  // all three pieces of a cell share its place
    }
}

TEST_F(BurstRandom, SpinStaysWithinItsRangeAndScatterWithinPointEight) {
    tx::Obj big;
    big.reset();
    big.setImage("face");
    big.width = 160;
    // 160 / 8 = 20 columns by 80 / 8 = 10 rows.
    big.height = 80;  // 200 pieces: the pool grows once
    big.make_burst_particle();
    const auto pieces = inUse();
    ASSERT_EQ(pieces.size(), 200u);
    for (const tx::Obj* p : pieces) {
        EXPECT_GE(p->angleSpeed, -0.01f);
        EXPECT_LE(p->angleSpeed, -0.005f);
        // With one piece per cell the spread is 2, and the source stands still, so the limit is 2
        // * 0.4 = 0.8.
        EXPECT_LE(std::fabs(p->vx), 0.8f);
        EXPECT_LE(std::fabs(p->vy), 0.8f);
    }
}

TEST_F(BurstTileCache, ThePieceIsCutOnceFromTheSourcePicture) {
    chipAt200x100();
    // Taken after the picture has been loaded, so the difference counts the cut alone.
    const int loads = tx::graphLoadCount();
    source.make_burst_particle();
    // The arguments are left, top, width and height of the cut, then the handle it is taken from.
    // Six pieces still lead to a single call.
    EXPECT_EQ(fake->callsStartingWith("DerivationGraph"),
              (std::vector<std::string>{"DerivationGraph(0,20,8,8," + std::to_string(source.image) + ")"}));
    EXPECT_EQ(tx::graphLoadCount(), loads + 1);
    ASSERT_EQ(tx::tileCache.size(), 1u);
    const int piece = tx::tileCache.at({source.image, tx::BurstCut{}});
    EXPECT_TRUE(fake->graphAlive(piece));
    EXPECT_EQ(fake->graphSize(piece), (std::pair<int, int>{8, 8}));
}

TEST_F(BurstTileCache, LaterBurstsOfThePictureReuseThePiece) {
    chipAt200x100();
    source.make_burst_particle();
    const int piece = tx::tileCache.at({source.image, tx::BurstCut{}});
    // Empties the pool so that inUse() lists only the pieces of the second round. The piece table
    // is left alone, which is what the test depends on.
    tx::objPool.releaseAll();
    tx::objPool.initPool(100);
    fake->clearRecords();
    console.lines.clear();

    // Another sprite showing the same picture shares the same piece.
    tx::Obj other;
    other.reset();
    // The picture is already loaded, so this sprite gets the same handle as source and therefore
    // the same key in the table.
    other.setImage("chip");
    other.x = 20;
    fake->clearRecords();
    const int loads = tx::graphLoadCount();
    source.make_burst_particle();
    other.make_burst_particle();
    EXPECT_EQ(console.lines, (std::vector<std::string>{"make_burst_particle", "pos: 0, 0", "make_burst_particle",
                                                       "pos: 0, 0"}));
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    EXPECT_EQ(tx::graphLoadCount(), loads);
    const auto pieces = inUse();
    ASSERT_EQ(pieces.size(), 12u);
    for (const tx::Obj* p : pieces) EXPECT_EQ(p->image, piece);
}

TEST_F(BurstTileCache, EachPictureGetsItsOwnPiece) {
    chipAt200x100();
    source.make_burst_particle();
    tx::Obj other;
    other.reset();
    other.setImage("tile");
    console.lines.clear();
    other.make_burst_particle();
    EXPECT_EQ(console.lines[1], cachedLine(other.image));
    ASSERT_EQ(tx::tileCache.size(), 2u);
    EXPECT_NE(tx::tileCache.at({source.image, tx::BurstCut{}}), tx::tileCache.at({other.image, tx::BurstCut{}}));
    // The pool is filled in index order here, so the last sprite in use belongs to the second
    // burst.
    EXPECT_EQ(inUse().back()->image, tx::tileCache.at({other.image, tx::BurstCut{}}));
}

TEST_F(BurstTileCache, ASpritesOwnCutIsTheOneItsPiecesShowAndIsCutOnceToo) {
    // A 32 x 32 star whose corners are empty: the default cut, at its left
    // edge, would show nothing.
    addImage("star", 32, 32);
    source.reset();
    show(source, "star");
    source.burstCut = {12, 12, 6, 6};
    source.make_burst_particle();
    EXPECT_EQ(fake->callsStartingWith("DerivationGraph"),
              (std::vector<std::string>{"DerivationGraph(12,12,6,6," + std::to_string(source.image) + ")"}));
    const auto pieces = inUse();
    ASSERT_EQ(pieces.size(), 16u);  // still one piece per 8 x 8 cell
    const int piece = tx::tileCache.at({source.image, tx::BurstCut{12, 12, 6, 6}});
    EXPECT_EQ(fake->graphSize(piece), (std::pair<int, int>{6, 6}));
    for (const tx::Obj* p : pieces) EXPECT_EQ(p->image, piece);

    // The same cut again reuses the piece; the default one is another piece.
    fake->clearRecords();
    source.make_burst_particle();
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    // Picture and cut together form the key, so the same picture with another cut needs a second
    // entry, while the first stays in the table.
    source.burstCut = {};
    source.make_burst_particle();
    EXPECT_EQ(fake->callsStartingWith("DerivationGraph"),
              (std::vector<std::string>{"DerivationGraph(0,20,8,8," + std::to_string(source.image) + ")"}));
    EXPECT_EQ(tx::tileCache.size(), 2u);

    // reset() gives the default cut back.
    source.burstCut = {1, 2, 3, 4};
    source.reset();
    EXPECT_EQ(source.burstCut, tx::BurstCut{});
}

TEST_F(BurstTileCache, AFailedCutIsKeptAndNotTriedAgain) {
    source.width = 8;
    source.height = 8;  // no picture: the handle is -1
    source.make_burst_particle();
    EXPECT_EQ(console.lines[1], "cached:-1,0,0");
    // The failure is stored like any other result. Finding the entry is what stops a second
    // attempt, whatever handle it holds, so the next burst prints two lines instead of three.
    EXPECT_EQ(tx::tileCache.at({-1, tx::BurstCut{}}), -1);
    fake->clearRecords();
    console.lines.clear();
    source.make_burst_particle();
    EXPECT_EQ(fake->count("DerivationGraph"), 0);
    EXPECT_EQ(console.lines.size(), 2u);
    for (const tx::Obj* p : inUse()) {
        EXPECT_EQ(p->image, -1);
        // The flag is set even for the handle -1, so a failed cut still counts as a picture.
        EXPECT_TRUE(p->hasImage);
    }
}

TEST_F(BurstLifecycle, PiecesDriftSpinBackFadeAndGoByTheirNinetiethUpdate) {
    chipAt200x100();
    source.vx = 10;
    source.make_burst_particle();
    const auto pieces = inUse();
    ASSERT_EQ(pieces.size(), 6u);
    tx::Obj& first = *pieces[0];
    const float x0 = first.x, vx0 = first.vx, spin0 = first.angleSpeed;

    for (int n = 0; n < 10; ++n) tx::objPool.updateAll();
    EXPECT_NEAR(first.angleSpeed, 0.0f, 1e-6);  // spin has run down
    // The velocity stays as it was at the start, so ten updates move the piece by exactly ten
    // steps, apart from float rounding.
    EXPECT_NEAR(first.x, x0 + 10 * vx0, 1e-3);  // no acceleration
    EXPECT_EQ(first.alpha, 86.0f);
    tx::objPool.updateAll();
    EXPECT_GT(first.angleSpeed, 0.0f);  // and turns the other way
    EXPECT_LT(spin0, 0.0f);

    fake->clearRecords();
    tx::objPool.drawAll();
    // drawAll() only queues the pieces by layer. The actual draw calls are made in flushQueue(),
    // so the recorded draws have to be read after it.
    EXPECT_EQ(tx::queuedCount(3), 6);
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 6u);
    EXPECT_EQ(fake->graphDraws[0].handle, first.image);
    EXPECT_EQ(fake->graphDraws[0].state.blendMode, 1);
    // Eleven updates have run by now: 96 - 11 = 85.
    EXPECT_EQ(fake->graphDraws[0].state.blendParam, 85);

    // Adds 78 updates to the 11 already done. After 89 the pieces are still in use with alpha 96 -
    // 89 = 7, and the next update releases them.
    for (int n = 11; n < 89; ++n) tx::objPool.updateAll();
    EXPECT_EQ(inUse().size(), 6u);
    EXPECT_EQ(first.alpha, 7.0f);  // released before it has faded out
    tx::objPool.updateAll();
    EXPECT_TRUE(inUse().empty());
}

TEST_F(Afterimage, ACopyOfThePictureWhereTheSourceIs) {
    // The values set below differ from those expected on the copy wherever it must not inherit, so
    // a field copied by mistake would be noticed.
    show(source, "face");
    source.x = 100;
    source.y = 50;
    source.scale = 2;
    source.angle = 0.3f;
    source.vx = 4;
    source.angleSpeed = 0.1f;
    source.alphaSpeed = -2;
    source.alpha = 200;
    source.layer = 2;
    source.blendMode = 1;
    source.brightness = 80;
    source.ownsImage = true;
    source.makeAfterimage();

    const auto made = inUse();
    ASSERT_EQ(made.size(), 1u);
    const tx::Obj& p = *made[0];
    EXPECT_EQ(p.image, source.image);
    EXPECT_TRUE(p.hasImage);
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.y, 50.0f);
    EXPECT_EQ(p.scale, 2.0f);
    EXPECT_EQ(p.angle, 0.3f);
    // A fixed layer, not one relative to the source: it is 5 here with the source on layer 2, and
    // 5 in the next test with the source left on layer 0.
    EXPECT_EQ(p.layer, 5);
    EXPECT_EQ(p.life, 6);
    EXPECT_EQ(p.blendMode, 2);
    // Also fixed; the source's alpha of 200 plays no part.
    EXPECT_EQ(p.alpha, 48.0f);
    // Everything else as reset: it neither moves, spins, fades nor owns the picture.
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_EQ(p.angleSpeed, 0.0f);
    EXPECT_EQ(p.alphaSpeed, 0.0f);
    EXPECT_EQ(p.brightness, 255);
    EXPECT_FALSE(p.ownsImage);
    EXPECT_EQ(p.width, -1.0f);
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(Afterimage, StaysBehindAndGoesInItsSixthUpdate) {
    source.setImage("face");
    source.x = 100;
    source.y = 50;
    source.scale = 2;
    source.vx = 7;
    source.makeAfterimage();
    tx::Obj& p = *inUse().at(0);

    for (int n = 1; n <= 5; ++n) {
        // The source is not in the pool, so it has to be updated separately. It moves 5 * 7 = 35
        // to x = 135 while the copy stays at 100.
        source.update();
        tx::objPool.updateAll();
    }
    ASSERT_FALSE(p.free);
    fake->clearRecords();
    tx::objPool.drawAll();
    EXPECT_EQ(tx::queuedCount(5), 1);
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    const fake::GraphDraw& d = fake->graphDraws[0];
    EXPECT_EQ(d.x, 100);
    EXPECT_EQ(d.y, 50);
    EXPECT_EQ(d.exRate, 2.0);
    EXPECT_EQ(d.handle, source.image);
    EXPECT_EQ(d.state.blendMode, 2);
    EXPECT_EQ(d.state.blendParam, 48);
    EXPECT_EQ(source.x, 135.0f);

    // The sixth update uses up the life of 6 and hands the sprite back to the pool.
    tx::objPool.updateAll();
    EXPECT_TRUE(p.free);
}

TEST_F(Afterimage, ASourceWithoutPictureGivesACopyThatShowsNothing) {
    source.x = 10;
    source.width = source.height = 30;
    source.makeAfterimage();
    const tx::Obj& p = *inUse().at(0);
    // With the flag set, the copy is drawn as a picture with handle -1, which gives one graph draw
    // and no box.
    EXPECT_TRUE(p.hasImage);
    EXPECT_EQ(p.image, -1);
    fake->clearRecords();
    tx::objPool.drawAll();
    tx::flushQueue();
    EXPECT_TRUE(fake->boxDraws.empty());  // not a black box in its place
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    EXPECT_EQ(fake->graphDraws[0].handle, -1);
}

TEST_F(AfterimageAllocation, OnePerFrameAllocatesNothing) {
    source.setImage("face");
    source.vx = 2;
    // Recording calls would itself allocate and spoil the count.
    fake->recordCalls = false;
    // Warm-up frames: buffers that grow on first use reach their working size before counting
    // starts.
    for (int frame = 0; frame < 10; ++frame) {
        source.update();
        source.makeAfterimage();
        tx::objPool.updateAll();
        tx::objPool.drawAll();
        tx::flushQueue();
    }
    fake::AllocationScope scope;
    for (int frame = 0; frame < 200; ++frame) {
        source.update();
        source.makeAfterimage();
        tx::objPool.updateAll();
        tx::objPool.drawAll();
        tx::flushQueue();
    }
    // Checked before inUse() is called, because that builds a vector and would add to the count.
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(tx::objPool.size(), 100u);
    // A copy is made before the frame's updateAll(), so its first update falls in the same frame
    // and the sixth releases it five frames later. After a frame, the copies of the last five
    // frames remain.
    EXPECT_EQ(inUse().size(), 5u);
}

// A 64 x 64 button at (100, 100) with its hover picture showing.
class EffectsButtonWorld : public EffectsWorld {
protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        button.reset();
        button.setImage("btn");
        button.x = button.y = 100;
        fake->mouseX = fake->mouseY = 100;
        // The input has to take in the new mouse position before the button's update can find the
        // mouse over it and switch to the hover picture.
        tx::input->update();
        button.update();
        // These checks guard the setup: if both pictures had the same handle, the tests could not
        // tell which one an effect had used.
        ASSERT_EQ(button.image, button.hoverImage);
        ASSERT_NE(button.hoverImage, button.normalImage);
        button.shake = 10;  // getX now differs from x
        ASSERT_NE(button.getX(), button.x);
        fake->clearRecords();
    }
    tx::Clickable button;
};

class EffectsOfAButton : public EffectsButtonWorld {};

TEST_F(EffectsOfAButton, AfterimageShowsTheCurrentPictureAtThePlainPosition) {
    button.makeAfterimage();
    const tx::Obj& p = *inUse().at(0);
    // The effect takes the picture on show at that moment, not the normal one, and reads x itself
    // rather than the shaken getX().
    EXPECT_EQ(p.image, button.hoverImage);
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.y, 100.0f);
    EXPECT_EQ(p.scale, button.scale);
}

TEST_F(EffectsOfAButton, BurstCutsTheCurrentPictureIntoSpritePoolPieces) {
    const std::size_t buttons = tx::buttonPool.size();
    button.make_burst_particle();
    EXPECT_EQ(fake->callsStartingWith("DerivationGraph"),
              (std::vector<std::string>{"DerivationGraph(0,20,8,8," + std::to_string(button.hoverImage) + ")"}));
    // 64 / 8 gives 8 columns and 8 rows. The pieces are plain sprites from objPool, so the button
    // pool keeps its size.
    EXPECT_EQ(inUse().size(), 64u);
    EXPECT_EQ(inUse()[0]->x, 100.0f - 32.0f);  // the plain position again
    EXPECT_EQ(tx::buttonPool.size(), buttons);
}

// A caller that hands its sprite back before the effect: the pool may give
// the same sprite out again as the first copy or piece.
class EffectsOfAReleasedSprite : public EffectsWorld {
protected:
    // Leaves exactly one free sprite in the pool, set up and released.
    tx::Obj& lastFree() {
        tx::Obj* s = nullptr;
        // Takes the whole pool of 100, so once the last sprite is released below, the next acquire
        // can only return that one or make the pool grow.
        for (int n = 0; n < 100; ++n) s = tx::objPool.acquire();
        s->reset();
        s->setImage("chip");
        s->x = 200;
        s->y = 100;
        s->vx = 3;
        // Releasing leaves the fields in place; the tests below rely on picture, position and
        // velocity still being readable.
        s->release();
        fake->clearRecords();
        console.lines.clear();
        return *s;
    }
    // The other 99 sprites are still in use, so the effect's own are picked out by layer: 3 for
    // pieces, 5 for afterimages.
    static std::vector<tx::Obj*> madeOnLayer(int layer) {
        std::vector<tx::Obj*> out;
        for (tx::Obj* p : inUse())
            if (p->layer == layer) out.push_back(p);
        return out;
    }
};

TEST_F(EffectsOfAReleasedSprite, StillBurstsIntoAllItsPieces) {
    tx::Obj& s = lastFree();
    s.make_burst_particle();
    const auto pieces = madeOnLayer(3);
    ASSERT_EQ(pieces.size(), 6u);
    // The first piece is the source itself, so the burst must read what it needs from the source
    // before setting up a piece. Otherwise the other five would be placed from 190, 94 instead of
    // 200, 100. They also make the pool grow, and s must keep its address through that.
    EXPECT_EQ(pieces[0], &s);
    EXPECT_EQ(pieces[0]->x, 190.0f);
    EXPECT_EQ(pieces[0]->y, 94.0f);
    // The velocity printed is the source's original 3, although by now s holds the velocity of a
    // piece.
    EXPECT_EQ(console.lines.back(), "pos: 3, 0");
}

TEST_F(EffectsOfAReleasedSprite, StillLeavesItsAfterimageWhereItWas) {
    tx::Obj& s = lastFree();
    // Saved beforehand, because s is about to become the copy and its fields will be overwritten.
    const int image = s.image;
    s.makeAfterimage();
    const auto copies = madeOnLayer(5);
    ASSERT_EQ(copies.size(), 1u);
    // Resetting the acquired sprite before reading the source would lose the position and the
    // picture, since both are the same object.
    EXPECT_EQ(copies[0]->x, 200.0f);
    EXPECT_EQ(copies[0]->y, 100.0f);
    EXPECT_EQ(copies[0]->image, image);
}

}  // namespace
