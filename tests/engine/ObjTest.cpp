/*
 * Checks how a tx::Obj sprite moves, fades, expires, loads its picture and draws itself, using a
 * fake platform that records the drawing calls. The fixture builds the stage, registers two
 * pictures and resets one sprite, which the test then changes directly. update() advances the
 * sprite's state by one frame, draw() puts records on a layer of the tx queue, and
 * tx::flushQueue() issues them to the fake. Expectations on drawing therefore need draw and flush,
 * in that order, before they read graphDraws, boxDraws or textDraws.
 */
#include "objects/Obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineStage.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

namespace {

// A sprite and a few pictures on disk.
class SpriteWorld : public fake::EngineStage {
protected:
    // The pictures have different sizes so that the size tests can tell which one was loaded: 64
    // by 32 for "face", 128 by 96 for "big". Records are cleared last so that a test starts with
    // an empty list of calls.
    void SetUp() override {
        EngineStage::SetUp();
        addImage("face", 64, 32);
        addImage("big", 128, 96);
        fake->clearRecords();
        sprite.reset();
    }
    // Queues the sprite's records and issues them to the double.
    void drawAndFlush() {
        // Clearing first means that the records afterwards belong to this one draw, so a test may
        // call this repeatedly and still expect exactly one entry.
        fake->clearRecords();
        sprite.draw();
        tx::flushQueue();
    }
    // Reads the alpha as the platform received it, after conversion to int, and not the float
    // field. A sprite without a picture draws a box, so boxes are looked at first; -1 means that
    // neither kind was drawn.
    int drawnAlpha() {
        drawAndFlush();
        if (!fake->boxDraws.empty()) return fake->boxDraws.back().state.blendParam;
        if (!fake->graphDraws.empty()) return fake->graphDraws.back().state.blendParam;
        return -1;
    }

    tx::Obj sprite;
};

// The empty subclasses share one fixture but give each group its own suite name, so a group can be
// run alone with a filter such as ObjAlpha.*.
class ObjReset : public SpriteWorld {};
class ObjMotion : public SpriteWorld {};
class ObjAlpha : public SpriteWorld {};
class ObjLife : public SpriteWorld {};
class ObjRelease : public SpriteWorld {};
class ObjSetImage : public SpriteWorld {};
class ObjDraw : public SpriteWorld {};
class ObjTypewriter : public SpriteWorld {};
class ObjPulse : public SpriteWorld {};
class ObjInvisible : public SpriteWorld {};
class ObjInvariant : public SpriteWorld {};
class ObjAllocation : public SpriteWorld {};

// Every field away from its default.
void scramble(tx::Obj& s) {
    s.layer = 3;
    s.x = 1, s.y = 2, s.vx = 3, s.vy = 4, s.ax = 5, s.ay = 6;
    s.angle = 7, s.angleSpeed = 8, s.angleAccel = 9;
    s.scale = 2, s.width = 10, s.height = 11, s.alpha = 12, s.alphaSpeed = 13;
    s.blendMode = 2, s.brightness = 14, s.transFlag = 0;
    s.visible = false, s.life = 15, s.age = 16, s.fontSize = 17, s.textColor = 18;
    s.wobble = true, s.pulse = 19, s.image = 20, s.ownsImage = true, s.hasImage = true;
    s.text = "words", s.textShown = 21, s.textPace = 22, s.textWait = 23;
    s.burstLowerTriangle = true;
    s.burstCut = {1, 2, 3, 4};
}

// Narrows the sprite to its ObjFields part, so that == compares those fields alone and leaves out
// `free`.
const tx::ObjFields& fields(const tx::Obj& s) { return s; }

TEST_F(ObjReset, StoresEveryDefault) {
    scramble(sprite);
    ASSERT_FALSE(fields(sprite) == tx::ObjFields{});
    sprite.reset();
    EXPECT_TRUE(fields(sprite) == tx::ObjFields{});
}

// Both values are tried, so a reset() that forced the flag either way would fail. Code that reuses
// a sprite has to clear the flag itself, as the life test does.
TEST_F(ObjReset, LeavesThePoolFlagAlone) {
    for (bool flag : {true, false}) {
        scramble(sprite);
        sprite.free = flag;
        sprite.reset();
        EXPECT_EQ(sprite.free, flag);
    }
}

// What the defaults make of a new sprite given only a picture: drawn as
// loaded, where it is, on the bottom layer, for ever.
TEST_F(ObjReset, ANewSpriteShowsItsPictureAsLoadedForEver) {
    // No reset() here: the constructor alone has to give usable defaults. The 1000 updates show
    // that the default life never runs down to an expiry.
    tx::Obj fresh;
    EXPECT_FALSE(fresh.free);
    fresh.setImage("face");
    EXPECT_EQ(fresh.width, 64.0f);
    EXPECT_EQ(fresh.height, 32.0f);
    for (int frame = 0; frame < 1000; ++frame) fresh.update();
    EXPECT_FALSE(fresh.free);
    fake->clearRecords();
    fresh.draw();
    EXPECT_EQ(tx::queuedCount(0), 1);
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    const fake::GraphDraw& d = fake->graphDraws[0];
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.exRate, 1.0);
    EXPECT_EQ(d.angle, 0.0);
    EXPECT_EQ(d.handle, fresh.image);
    EXPECT_EQ(d.transFlag, 1);
    EXPECT_EQ(d.state.blendMode, 0);
    EXPECT_EQ(d.state.bright, 255);
    EXPECT_TRUE(fake->boxDraws.empty());
    EXPECT_TRUE(fake->textDraws.empty());
}

TEST_F(ObjReset, KeepsTheTextsRoom) {
    // 200 characters do not fit a string's internal buffer, so the assignment below can only avoid
    // allocating if reset() emptied the text and kept its capacity.
    const std::string line(200, 'x');
    sprite.setText(line, 1, 0);
    sprite.reset();
    EXPECT_TRUE(sprite.text.empty());
    fake::AllocationScope scope;
    sprite.text = line;
    EXPECT_EQ(scope.count(), 0u);
}

// With ax = 1 the first update gives vx 1 and x 1, the second vx 2 and x 3. If the position moved
// first, x would still be 0 after one update. The angle follows the same order: speeds of 0.5 and
// 1.0 add up to 1.5.
TEST_F(ObjMotion, VelocityChangesBeforePositionAndSpinBeforeAngle) {
    sprite.ax = 1;
    sprite.ay = -2;
    sprite.angleAccel = 0.5f;
    sprite.update();
    EXPECT_EQ(sprite.vx, 1.0f);
    EXPECT_EQ(sprite.x, 1.0f);
    EXPECT_EQ(sprite.vy, -2.0f);
    EXPECT_EQ(sprite.y, -2.0f);
    EXPECT_EQ(sprite.angleSpeed, 0.5f);
    EXPECT_EQ(sprite.angle, 0.5f);
    sprite.update();
    EXPECT_EQ(sprite.x, 3.0f);
    EXPECT_EQ(sprite.y, -6.0f);
    EXPECT_EQ(sprite.angle, 1.5f);
}

// A factor of 2 runs the step twice; it does not double the values. The passes give vx 1, x 1 and
// then vx 2, x 3, whereas doubling a single step would leave x at 2 or 4. The age still counts
// updates, so it goes up by one.
TEST_F(ObjMotion, TheWholeStepRepeatsPerSpeedFactor) {
    tx::speedFactor = 2;
    sprite.ax = 1;
    sprite.angleAccel = 1;
    sprite.update();
    EXPECT_EQ(sprite.vx, 2.0f);
    EXPECT_EQ(sprite.x, 3.0f);
    EXPECT_EQ(sprite.angle, 3.0f);
    EXPECT_EQ(sprite.age, 1u);
}

// The generator is seeded, read twice and seeded again, so the sprite draws the same two numbers.
// Each update uses one of them and shifts ax by at most 0.0025 either way.
TEST_F(ObjMotion, WobbleChangesTheAccelerationAfterItWasUsed) {
    tx::seedRandomUnit(7);
    const double r1 = tx::randomUnit();
    const double r2 = tx::randomUnit();
    // A draw of exactly 0.5 would add nothing to ax, and the test could not tell whether the
    // wobble ran.
    ASSERT_NE(r1, 0.5);
    tx::seedRandomUnit(7);

    sprite.wobble = true;
    sprite.ax = 0.25f;
    sprite.update();
    // Still exactly 0.25: this update moved with the old ax, and the changed one first shows in
    // the next velocity.
    EXPECT_EQ(sprite.vx, 0.25f);
    const float ax1 = static_cast<float>(0.25f + (r1 - 0.5) * 0.005);
    EXPECT_FLOAT_EQ(sprite.ax, ax1);

    sprite.update();
    EXPECT_FLOAT_EQ(sprite.vx, 0.25f + ax1);
    EXPECT_FLOAT_EQ(sprite.ax, static_cast<float>(ax1 + (r2 - 0.5) * 0.005));
}

TEST_F(ObjAlpha, ClampAndFadeAsDrawn) {
    struct Case {
        float alpha, speed;
        std::vector<int> drawn;
    };
    // The upper limit is applied before the speed is added and the lower one after it. From 254 at
    // speed 2 the first update gives 256; the next cuts that to 255 and adds 2, giving 257, where
    // it stays. From 3 at speed -2 the values are 1, then -1 raised to 0 at once.
    const Case cases[] = {
        {254, 2, {256, 257, 257}},      // a fade-in overshoots until the next clamp
        {3, -2, {1, 0, 0}},             // held at 0 in the same update
        {300, 0, {255, 255}},           // clamped at the top
        {-5, 0, {0, 0}},                // and at the bottom
        {100, 0.5f, {100, 101, 101}},   // handed over truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " speed " << c.speed);
        sprite.reset();
        sprite.width = 10;
        sprite.height = 10;
        sprite.alpha = c.alpha;
        sprite.alphaSpeed = c.speed;
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.drawn.size(); ++i) {
            sprite.update();
            drawn.push_back(drawnAlpha());
        }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_FALSE(sprite.free);
    }
}

TEST_F(ObjLife, ExpiresOnlyOnTheUpdateThatReachesZero) {
    struct Case {
        int life;
        int expiresAt;  // 0: never within the run
        int lifeAfter;
    };
    // Life goes down by one in each update and carries on below zero, so five updates turn 1 into
    // -4. Expiry needs the count to land on 0 exactly: a start of 0 goes straight to -1 and never
    // expires, which makes 0 and negative values mean no limit.
    const Case cases[] = {{1, 1, -4}, {2, 2, -3}, {0, 0, -5}, {-1, 0, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "life " << c.life);
        sprite.reset();
        // reset() leaves this flag as it was, and the case before may have expired the sprite.
        sprite.free = false;
        sprite.life = c.life;
        int expiredAt = 0;
        for (int i = 1; i <= 5; ++i) {
            sprite.update();
            if (sprite.free && expiredAt == 0) expiredAt = i;
        }
        EXPECT_EQ(expiredAt, c.expiresAt);
        EXPECT_EQ(sprite.life, c.lifeAfter);
        EXPECT_EQ(sprite.age, 5u);
    }
}

// Expiry does not end the update early: the fade still takes 255 to 245 and the age still goes up.
TEST_F(ObjLife, TheRestOfTheUpdateRunsOnAnExpiredSprite) {
    sprite.life = 1;
    sprite.alphaSpeed = -10;
    sprite.update();
    EXPECT_TRUE(sprite.free);
    EXPECT_EQ(sprite.alpha, 245.0f);
    EXPECT_EQ(sprite.age, 1u);
}

// Life reaches 0 in the first update and -1 in the second, so expire() runs once. The override
// does not release, and `free` stays false, so update() itself does not set the flag.
TEST_F(ObjLife, ExpiryGoesThroughTheVirtualExpire) {
    struct Keeper : tx::Obj {
        int expired = 0;
        void expire() override { ++expired; }
    } keeper;
    keeper.reset();
    keeper.life = 1;
    keeper.update();
    keeper.update();
    EXPECT_EQ(keeper.expired, 1);
    EXPECT_FALSE(keeper.free);
}

TEST_F(ObjRelease, DeletesAnOwnedImageOnceAndKeepsTheFields) {
    // Loaded directly and not through setImage(), so the handle belongs to this sprite alone. Both
    // image and ownsImage stay set after release(), so neither of them can be what keeps the
    // second call from deleting again.
    const int handle = tx::loadGraph("C:\\game\\data\\img\\face.png", 0);
    sprite.image = handle;
    sprite.ownsImage = true;
    sprite.release();
    sprite.release();
    EXPECT_TRUE(sprite.free);
    EXPECT_EQ(fake->deletedGraphs, std::vector<int>{handle});
    EXPECT_EQ(tx::graphDeleteCount(), 1);
    EXPECT_EQ(sprite.image, handle);
    EXPECT_TRUE(sprite.ownsImage);
}

// setImage() leaves ownsImage false after a reset, so release() only frees the sprite. The handle
// has to stay alive because the cache can give it to other sprites.
TEST_F(ObjRelease, LeavesABorrowedImageToTheCache) {
    sprite.setImage("face");
    sprite.release();
    EXPECT_TRUE(sprite.free);
    EXPECT_TRUE(fake->deletedGraphs.empty());
    EXPECT_TRUE(fake->graphAlive(sprite.image));
}

// Joins the two paths: when life runs out, the default expire() has the same effect as release(),
// including the delete of an owned image.
TEST_F(ObjRelease, ExpiryDeletesAnOwnedImage) {
    sprite.image = tx::loadGraph("C:\\game\\data\\img\\face.png", 0);
    sprite.ownsImage = true;
    sprite.life = 1;
    sprite.update();
    EXPECT_TRUE(sprite.free);
    EXPECT_FALSE(fake->graphAlive(sprite.image));
}

TEST_F(ObjSetImage, TakesTheSizeOnlyWhileBothSidesAreUnset) {
    struct Case {
        float width, height, wantWidth, wantHeight;
    };
    // -1 marks a side as unset, and the picture's size is taken only if both sides have it. A
    // single given side leaves the other at -1, and 0 counts as a size that was set.
    const Case cases[] = {{-1, -1, 64, 32}, {10, -1, 10, -1}, {-1, 5, -1, 5}, {0, 0, 0, 0}, {7, 9, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        sprite.reset();
        sprite.width = c.width;
        sprite.height = c.height;
        sprite.setImage("face");
        EXPECT_EQ(sprite.width, c.wantWidth);
        EXPECT_EQ(sprite.height, c.wantHeight);
        EXPECT_TRUE(sprite.hasImage);
        EXPECT_EQ(fake->graphSize(sprite.image), (std::pair<int, int>{64, 32}));
    }
}

// The first picture filled in both sides, so the second finds them set. To take a new picture's
// size, width and height must go back to -1 first.
TEST_F(ObjSetImage, ALaterPictureDoesNotResize) {
    sprite.setImage("face");
    sprite.setImage("big");
    EXPECT_EQ(fake->graphSize(sprite.image), (std::pair<int, int>{128, 96}));
    EXPECT_EQ(sprite.width, 64.0f);
    EXPECT_EQ(sprite.height, 32.0f);
}

// The size becomes 0 by 0, which counts as set, so a later picture would not change it. hasImage
// is true despite the handle of -1, and that flag makes draw() queue a picture and not a box.
TEST_F(ObjSetImage, AMissingPictureGivesNoHandleAndNoSize) {
    sprite.setImage("nothing");
    EXPECT_EQ(sprite.image, -1);
    EXPECT_TRUE(sprite.hasImage);
    EXPECT_EQ(sprite.width, 0.0f);
    EXPECT_EQ(sprite.height, 0.0f);
    // Still queued; the platform draws nothing for it.
    drawAndFlush();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    EXPECT_EQ(fake->graphDraws[0].handle, -1);
}

TEST_F(ObjSetImage, AnEmptyNameDoesNothing) {
    sprite.setImage("");
    EXPECT_EQ(fake->count("LoadGraph"), 0);
    EXPECT_FALSE(sprite.hasImage);
    EXPECT_EQ(sprite.image, -1);
    EXPECT_EQ(sprite.width, -1.0f);
}

// Because the flag is kept, a sprite that owned its image still claims ownership after setImage(),
// and release() would then delete the cached picture. Clear ownsImage or call reset() before
// switching to a cached one.
TEST_F(ObjSetImage, LeavesOwnershipAlone) {
    sprite.ownsImage = true;
    sprite.setImage("face");
    EXPECT_TRUE(sprite.ownsImage);
    sprite.reset();
    sprite.setImage("face");
    EXPECT_FALSE(sprite.ownsImage);
}

TEST_F(ObjDraw, QueuesTheImageWithEveryField) {
    sprite.setImage("face");
    sprite.layer = 4;
    // The fractions are chosen to show truncation toward zero: 100.9 becomes 100, -50.9 becomes
    // -50 and the alpha of 128.7 becomes 128. Rounding would give 101, -51 and 129.
    sprite.x = 100.9f;
    sprite.y = -50.9f;
    sprite.scale = 2;
    sprite.angle = 0.5f;
    sprite.transFlag = 0;
    sprite.blendMode = 1;
    sprite.alpha = 128.7f;
    sprite.brightness = 200;
    sprite.draw();
    EXPECT_EQ(tx::queuedCount(4), 1);
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    const fake::GraphDraw& g = fake->graphDraws[0];
    EXPECT_EQ(g.x, 100);
    EXPECT_EQ(g.y, -50);
    EXPECT_EQ(g.exRate, 2.0);
    EXPECT_EQ(g.angle, static_cast<double>(0.5f));
    EXPECT_EQ(g.handle, sprite.image);
    EXPECT_EQ(g.transFlag, 0);
    EXPECT_EQ(g.turnFlag, 0);
    EXPECT_EQ(g.state.blendMode, 1);
    EXPECT_EQ(g.state.blendParam, 128);
    EXPECT_EQ(g.state.bright, 200);
    EXPECT_TRUE(fake->boxDraws.empty());
}

TEST_F(ObjDraw, BoxGeometry) {
    struct Case {
        float width, height, x, y;
        int x1, y1, x2, y2;
    };
    // The place is the box's centre, and half of each side is cut to a whole number before use. A
    // width of 5 at x 10.7 gives a half of 2 around 10, so 8 to 12, one less than the width. A
    // side of -1 has a half of 0, so both corners meet at the centre.
    const Case cases[] = {
        {100, 40, 200, 300, 150, 280, 250, 320},
        {-1, -1, 50, 60, 50, 60, 50, 60},  // never sized: no area
        {5, 3, 10.7f, 20.2f, 8, 19, 12, 21},
        {4, 4, -10.7f, -3.5f, -12, -5, -8, -1},  // toward zero, not down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.x << "," << c.y);
        sprite.reset();
        sprite.width = c.width;
        sprite.height = c.height;
        sprite.x = c.x;
        sprite.y = c.y;
        sprite.blendMode = 2;
        sprite.alpha = 77;
        sprite.brightness = 128;
        drawAndFlush();
        ASSERT_EQ(fake->boxDraws.size(), 1u);
        const fake::BoxDraw& b = fake->boxDraws[0];
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        EXPECT_EQ(b.x2, c.x2);
        EXPECT_EQ(b.y2, c.y2);
        EXPECT_EQ(b.color, 0u);
        EXPECT_EQ(b.fillFlag, 1);
        EXPECT_EQ(b.state.blendMode, 2);
        EXPECT_EQ(b.state.blendParam, 77);
        EXPECT_EQ(b.state.bright, 128);
    }
}

TEST_F(ObjDraw, AFarAwaySpriteIsHeldAtTheIntegerLimits) {
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    // Place and half size are converted separately and combined afterwards. Both x and the half
    // width are held at the top limit, so the left edge is their difference, 0, and the right edge
    // is their sum, again held at the limit instead of wrapping. The NaN height counts as 0, so
    // both y edges stay at the bottom limit.
    sprite.x = 1e20f;
    sprite.y = -1e20f;
    sprite.width = 1e30f;
    sprite.height = std::nanf("");
    drawAndFlush();
    ASSERT_EQ(fake->boxDraws.size(), 1u);
    EXPECT_EQ(fake->boxDraws[0].x1, 0);
    EXPECT_EQ(fake->boxDraws[0].x2, top);
    EXPECT_EQ(fake->boxDraws[0].y1, bottom);
    EXPECT_EQ(fake->boxDraws[0].y2, bottom);
}

// A picture's place and alpha at and around the ends of the int32 range:
// toward zero, held at the limits, NaN as 0.
struct Conversion {
    const char* name;
    float value;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Conversion. Without it a failing case would be printed as raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

class ObjDrawConversion : public SpriteWorld, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ObjDrawConversion, PlaceAndAlpha) {
    const Conversion& c = GetParam();
    sprite.setImage("face");
    sprite.x = c.value;
    sprite.y = c.value;
    // The alpha reaches the platform unclamped even far outside 0 to 255, because the clamping is
    // done in update(), which this test does not call.
    sprite.alpha = c.value;
    drawAndFlush();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    const fake::GraphDraw& g = fake->graphDraws[0];
    EXPECT_EQ(g.x, c.expected);
    EXPECT_EQ(g.y, c.expected);
    EXPECT_EQ(g.state.blendParam, c.expected);
}

constexpr int kTop = std::numeric_limits<int>::max();
constexpr int kBottom = std::numeric_limits<int>::min();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// 2147483520 is the largest float below 2 to the 31st, as floats there are 128 apart; it must come
// through unchanged while the next one up is held at the limit. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Limits, ObjDrawConversion,
    ::testing::Values(Conversion{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                      Conversion{"MinusNaN", -std::numeric_limits<float>::quiet_NaN(), 0},
                      Conversion{"Infinity", kInfinity, kTop}, Conversion{"MinusInfinity", -kInfinity, kBottom},
                      Conversion{"TwoTo31", 2147483648.0f, kTop},
                      Conversion{"MinusTwoTo31", -2147483648.0f, kBottom},
                      Conversion{"JustBelowTwoTo31", 2147483520.0f, 2147483520},
                      Conversion{"JustAboveMinusTwoTo31", -2147483520.0f, -2147483520},
                      Conversion{"FarBeyond", 1e30f, kTop}, Conversion{"FarBelow", -1e30f, kBottom},
                      Conversion{"NegativeFraction", -0.75f, 0}, Conversion{"Tiny", 1e-45f, 0},
                      Conversion{"Positive", 123.9f, 123}, Conversion{"Negative", -123.9f, -123}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// Both records go to one layer, where they are issued in the order queued, so the text lands on
// top of the picture. The text takes the sprite's place, blend mode, alpha and brightness.
TEST_F(ObjDraw, TheTextFollowsThePictureOnTheSameLayer) {
    sprite.setImage("face");
    sprite.layer = 2;
    sprite.x = 30.5f;
    sprite.y = 40.5f;
    sprite.textColor = 0x123456;
    sprite.blendMode = 1;
    sprite.alpha = 99;
    sprite.brightness = 66;
    sprite.setText("hello", 0, 40);
    sprite.draw();
    EXPECT_EQ(tx::queuedCount(2), 2);
    tx::flushQueue();
    const int graph = fake->indexOf("DrawRotaGraph");
    const int text = fake->indexOf("DrawString");
    ASSERT_GE(graph, 0);
    EXPECT_GT(text, graph);
    ASSERT_EQ(fake->textDraws.size(), 1u);
    const fake::TextDraw& t = fake->textDraws[0];
    EXPECT_EQ(t.x, 30);
    EXPECT_EQ(t.y, 40);
    EXPECT_EQ(t.text, "hello");
    EXPECT_EQ(t.color, 0x123456u);
    EXPECT_EQ(t.edgeColor, 0u);
    EXPECT_EQ(t.state.fontSize, 40);
    EXPECT_EQ(t.state.blendMode, 1);
    EXPECT_EQ(t.state.blendParam, 99);
    EXPECT_EQ(t.state.bright, 66);
}

// The text each of `draws` draws shows; "-" for a draw that queued none.
std::vector<std::string> shownOver(tx::Obj& s, fake::FakePlatform& f, int draws) {
    std::vector<std::string> shown;
    for (int i = 0; i < draws; ++i) {
        f.clearRecords();
        s.draw();
        tx::flushQueue();
        shown.push_back(f.textDraws.empty() ? "-" : f.textDraws[0].text);
    }
    return shown;
}

TEST_F(ObjTypewriter, RevealsOneCharacterPerPace) {
    struct Case {
        const char* name;
        std::string text;
        int pace;
        std::vector<std::string> shown;
    };
    const std::string a = "\x82\xa0";  // one two-byte character
    const std::string i = "\x82\xa2";
    // The countdown runs before the text is queued. At pace 3 the wait goes 3, 2, 1, 0, so the
    // third draw is the first to show "a", and each further character takes three more. A negative
    // pace counts away from 0 and reveals nothing. Pace 0 shows the whole text from the first
    // draw.
    const Case cases[] = {
        {"pace 0", "abc", 0, {"abc", "abc"}},
        {"pace 3", "abc", 3, {"", "", "a", "a", "a", "ab", "ab", "ab", "abc", "abc", "abc"}},
        {"negative pace", "abc", -1, std::vector<std::string>(12, "")},
        {"two-byte characters", a + i + "x", 1, {a, a + i, a + i + "x", a + i + "x"}},
        {"lead byte last", "a\x82", 1, {"a", "a\x82", "a\x82"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite.reset();
        sprite.setText(c.text, c.pace, 0);
        EXPECT_EQ(shownOver(sprite, *fake, static_cast<int>(c.shown.size())), c.shown);
    }
}

// The four characters take 1, 2, 3 and 4 bytes, so the revealed length goes 1, 3, 6, 10. The fifth
// draw checks that it stops at the end.
TEST_F(ObjTypewriter, InAUtf8GameRevealsWholeCharactersOfOneToFourBytes) {
    tx::textEncoding = tx::TextEncoding::Utf8;
    sprite.setText("aé星🌟", 1, 0);
    const std::vector<std::string> shown = shownOver(sprite, *fake, 5);
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "aé", "aé星", "aé星🌟", "aé星🌟"}));
}

TEST_F(ObjTypewriter, ALeadByteInTheLastPlaceStopsTheTypewriter) {
    sprite.setText("a\x82", 1, 0);
    shownOver(sprite, *fake, 2);
    // The lead byte counts as two, so the count goes from 1 to 3 although the text has 2 bytes.
    // The end check has to accept a count past the length, and the text shown has to be cut to the
    // real one.
    EXPECT_EQ(sprite.textShown, 3);
    shownOver(sprite, *fake, 5);
    EXPECT_EQ(sprite.textShown, 3);
}

TEST_F(ObjTypewriter, SetTextStoresPaceAndKeepsTheSizeUnlessPositive) {
    struct Case {
        int pace, fontSize, wantSize, wantShown;
    };
    // Pace 0 sets the shown count to the full length of 4 at once, while other paces start at 0.
    // The wait starts equal to the pace, and a size of 0 or less keeps the default of 24.
    const Case cases[] = {{0, 0, 24, 4}, {0, -3, 24, 4}, {2, 40, 40, 0}, {-5, 12, 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pace " << c.pace << " size " << c.fontSize);
        sprite.reset();
        sprite.setText("word", c.pace, c.fontSize);
        EXPECT_EQ(sprite.text, "word");
        EXPECT_EQ(sprite.fontSize, c.wantSize);
        EXPECT_EQ(sprite.textPace, c.pace);
        EXPECT_EQ(sprite.textWait, c.pace);
        EXPECT_EQ(sprite.textShown, c.wantShown);
    }
}

TEST_F(ObjTypewriter, AFontSizeOfZeroQueuesNoTextButStillAdvances) {
    sprite.width = 10;
    sprite.height = 10;
    sprite.setText("abc", 1, 0);
    sprite.fontSize = 0;
    // Two characters are revealed unseen here, so the next visible draw shows all three. The box
    // count is 1 because the helper clears the records before each draw.
    EXPECT_EQ(shownOver(sprite, *fake, 2), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(fake->boxDraws.size(), 1u);
    sprite.fontSize = 24;
    EXPECT_EQ(shownOver(sprite, *fake, 1), std::vector<std::string>{"abc"});
}

// A shown count of -1, the default, means the whole text. The wait of 1 would run out on the first
// draw if the countdown ran at all, so its staying at 1 shows that it is skipped.
TEST_F(ObjTypewriter, ATextSetDirectlyShowsWholeAndNeverAdvances) {
    sprite.text = "abc";
    sprite.textWait = 1;
    EXPECT_EQ(shownOver(sprite, *fake, 3), (std::vector<std::string>{"abc", "abc", "abc"}));
    EXPECT_EQ(sprite.textShown, -1);
    EXPECT_EQ(sprite.textWait, 1);
}

// Unlike a text whose first character is still waiting, which queues an empty string, a text that
// is itself empty queues no record.
TEST_F(ObjTypewriter, AnEmptyTextQueuesNothing) {
    sprite.setText("", 1, 0);
    EXPECT_EQ(shownOver(sprite, *fake, 2), (std::vector<std::string>{"-", "-"}));
}

TEST_F(ObjPulse, ScaleFollowsTheAgeAndIgnoresAHandSetScale) {
    sprite.pulse = 10;
    sprite.scale = 3;
    sprite.update();
    EXPECT_EQ(sprite.scale, 1.0f);  // the step runs before the age goes up
    float low = 2, high = 0;
    // `age` is the sprite's age before the update, the value the formula uses. 0.04 per update
    // makes a full swing about 157 updates long, so the loop covers more than two and comes close
    // to both extremes, 0.9 and 1.1.
    for (std::uint32_t age = 1; age < 400; ++age) {
        sprite.update();
        EXPECT_FLOAT_EQ(sprite.scale, static_cast<float>(1.0 + std::sin(age * 0.04) / 10));
        low = std::min(low, sprite.scale);
        high = std::max(high, sprite.scale);
    }
    EXPECT_NEAR(low, 0.9f, 1e-4);
    EXPECT_NEAR(high, 1.1f, 1e-4);
}

TEST_F(ObjPulse, ANegativePulseSwingsTheOtherWay) {
    sprite.pulse = -4;
    // The eleventh update is the one that runs at age 10, hence sin(0.4). The negative divisor
    // makes the scale shrink where a positive one would grow it.
    for (int i = 0; i < 11; ++i) sprite.update();
    EXPECT_FLOAT_EQ(sprite.scale, static_cast<float>(1.0 - std::sin(0.4) / 4));
}

TEST_F(ObjInvisible, KeepsMovingFadingAndAgeingButQueuesNothing) {
    sprite.width = 10;
    sprite.height = 10;
    sprite.vx = 2;
    sprite.alphaSpeed = -5;
    sprite.setText("abc", 1, 0);
    sprite.visible = false;
    for (int i = 0; i < 3; ++i) {
        sprite.update();
        sprite.draw();
    }
    for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) EXPECT_EQ(tx::queuedCount(layer), 0);
    EXPECT_EQ(sprite.x, 6.0f);
    EXPECT_EQ(sprite.alpha, 240.0f);
    EXPECT_EQ(sprite.age, 3u);
    // The typewriter advances in draw(), not in update(), and an invisible draw leaves it alone.
    // The text therefore starts with its first character once the sprite is shown.
    EXPECT_EQ(sprite.textShown, 0);
    sprite.visible = true;
    EXPECT_EQ(shownOver(sprite, *fake, 1), std::vector<std::string>{"a"});
}

TEST_F(ObjInvariant, AnImageHandleOfZeroIsAFailedAssertion) {
    sprite.hasImage = true;
    sprite.image = 0;
    try {
        sprite.draw();
        FAIL() << "no assertion";
    } catch (const tx::Error& e) {
        // rfind with position 0 tests only whether the message starts with this prefix; what
        // follows the bracket is left open.
        EXPECT_EQ(std::string(e.what()).rfind("assertion failure: Obj(", 0), 0u) << e.what();
    }
    // The check comes before anything is queued, so a failed draw leaves no record behind.
    EXPECT_EQ(tx::queuedCount(0), 0);
}

// Only hasImage decides between picture and box, so a handle of 0 is rejected just when the sprite
// claims to have a picture.
TEST_F(ObjInvariant, AHandleOfZeroWithoutAnImageIsJustABox) {
    sprite.image = 0;
    sprite.width = 4;
    sprite.height = 4;
    EXPECT_NO_THROW(drawAndFlush());
    EXPECT_EQ(fake->boxDraws.size(), 1u);
}

TEST_F(ObjInvariant, ALayerOutsideTheQueueIsAnIndexError) {
    sprite.layer = 6;
    try {
        sprite.draw();
        FAIL() << "no error";
    } catch (const tx::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("index out of range: tx.DxLib(", 0), 0u) << e.what();
    }
}

TEST_F(ObjAllocation, UpdateAndDrawAllocateNothing) {
    tx::Obj picture, box, caption;
    picture.reset();
    picture.setImage("face");
    picture.vx = 1;
    picture.alphaSpeed = 1;
    picture.pulse = 5;
    picture.wobble = true;
    box.reset();
    box.width = 20;
    box.height = 10;
    caption.reset();
    caption.setText("short", 2, 0);  // fits the string's own buffer
    // Recording is switched off and one round is drawn before counting starts, so the fake's
    // records and the first use of the queue stay out of the count.
    fake->recordCalls = false;
    tx::Obj* sprites[] = {&picture, &box, &caption};
    for (tx::Obj* s : sprites) s->draw();
    tx::flushQueue();

    fake::AllocationScope scope;
    for (int frame = 0; frame < 50; ++frame) {
        for (tx::Obj* s : sprites) s->update();
        for (tx::Obj* s : sprites) s->draw();
        tx::flushQueue();
    }
    EXPECT_EQ(scope.count(), 0u);
}

TEST_F(ObjAllocation, ALongTextRevealedACharacterADrawAllocatesNothing) {
    // The revealed part grows from 1 to 21 characters, past the internal buffer of common string
    // implementations, so a copy that grew with it would show up as an allocation. The draw before
    // the scope reveals the first character and the loop reveals the other 20.
    sprite.setText(std::string(200, 'x'), 1, 0);
    fake->recordCalls = false;
    sprite.draw();
    tx::flushQueue();

    fake::AllocationScope scope;
    for (int frame = 0; frame < 20; ++frame) {
        sprite.update();
        sprite.draw();
        tx::flushQueue();
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(sprite.textShown, 21);
}

}  // namespace
