/*
 * Checks SdlVideo by drawing boxes and images into a 200 x 150 back buffer and comparing single
 * pixels, return codes and counters with values worked out by hand. Blend mode and brightness are
 * state that stays set for later draws, so tests set them just before a draw and reset them where
 * a neutral draw follows. Images are small PNG files written to a temporary directory and loaded
 * as handles, which can be drawn, derived from and deleted. The last groups resize the window and
 * check how flip() places the buffer in it and how toScreen() maps window positions back.
 */
#include "platform/sdl/SdlVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

#include "platform/host/Log.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"

using platform::Log;
using platform::SdlVideo;
using sdltest::blue;
using sdltest::green;
using sdltest::red;

namespace {

// Pixels for writePng carry alpha in the top byte. readPixel() gives them back without it, so an
// opaque red written as 0xFFFF0000 is expected as 0xFF0000.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

class SdlVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        video.setMode(200, 150);
        video.setWindowed(true);
        ASSERT_TRUE(video.open());
        ASSERT_FALSE(dir.path().empty());
    }
    // Some tests have already closed the video by now, so close() runs a second time for them.
    void TearDown() override {
        video.close();
        SDL_Quit();
    }

    // 20 x 10: the left half red, the right half blue.
    int loadHalves() {
        const std::string path = dir.file("halves.png");
        EXPECT_TRUE(sdltest::writePng(path, 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; }));
        return video.loadGraph(path);
    }

    // 10 x 10: the left half fully transparent green, the right half opaque red.
    int loadHalfTransparent() {
        // The transparent half keeps a green colour under its zero alpha. That lets a test tell
        // the two ways of drawing apart: the background shows where alpha counts, green where it
        // is ignored.
        const std::string path = dir.file("half-transparent.png");
        EXPECT_TRUE(sdltest::writePng(path, 10, 10,
                                      [](int x, int) { return x < 5 ? 0x0000FF00u : kRed; }));
        return video.loadGraph(path);
    }

    // The box goes through the current blend mode and brightness like any other, so the result is
    // plain white only while both are neutral. Call it before setting them or after resetting
    // them.
    void fillWhite() { video.drawBox(0, 0, 200, 150, 0xFFFFFF, true); }

    sdltest::TempDir dir;
    Log log;
    SdlVideo video{log};
};

// --- Boxes ---------------------------------------------------------------

TEST_F(SdlVideoTest, FilledBoxCoversExactlyItsHalfOpenRectangle) {
    // The right and bottom coordinates are the first ones outside: columns 10 to 29 and rows 20 to
    // 39 are filled. The four dark pixels below lie one step beyond each side.
    ASSERT_EQ(video.drawBox(10, 20, 30, 40, 0xFF0000, true), 0);
    EXPECT_EQ(video.readPixel(10, 20), 0xFF0000u);
    EXPECT_EQ(video.readPixel(29, 39), 0xFF0000u);
    EXPECT_EQ(video.readPixel(30, 30), 0u);
    EXPECT_EQ(video.readPixel(20, 40), 0u);
    EXPECT_EQ(video.readPixel(9, 30), 0u);
    EXPECT_EQ(video.readPixel(20, 19), 0u);
}

// The corners are put in order before the far edge is left out, so column 30 stays empty although
// it was passed first.
TEST_F(SdlVideoTest, BoxWithSwappedCornersCoversTheSameRectangle) {
    video.drawBox(30, 40, 10, 20, 0x00FF00, true);
    EXPECT_EQ(video.readPixel(10, 20), 0x00FF00u);
    EXPECT_EQ(video.readPixel(29, 39), 0x00FF00u);
    EXPECT_EQ(video.readPixel(30, 39), 0u);
}

TEST_F(SdlVideoTest, EmptyBoxDrawsNothing) {
    // Zero width counts as a successful draw, not as a failure.
    EXPECT_EQ(video.drawBox(10, 10, 10, 30, 0xFFFFFF, true), 0);
    EXPECT_EQ(video.readPixel(10, 15), 0u);
}

TEST_F(SdlVideoTest, BoxesFarBeyondTheScreenAreCutWithoutOverflow) {
    // The width of this box, 4294967295, does not fit a 32-bit int, so it has to be cut to the
    // screen without first computing right - left in that type.
    video.drawBox(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0x0000FF, true);
    EXPECT_EQ(video.readPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(video.readPixel(199, 149), 0x0000FFu);
    video.clear();
    // The outline of a box larger than the screen lies outside it.
    video.drawBox(-10, -10, 1000, 1000, 0xFFFFFF, false);
    EXPECT_EQ(video.readPixel(0, 0), 0u);
    EXPECT_EQ(video.readPixel(199, 149), 0u);
    // Here the top edge lies on row 5 and is visible, while the left edge at column -10 is not, so
    // row 6 starts dark.
    video.drawBox(-10, 5, 1000, 1000, 0xFFFFFF, false);
    EXPECT_EQ(video.readPixel(100, 5), 0xFFFFFFu);
    EXPECT_EQ(video.readPixel(0, 6), 0u);
}

TEST_F(SdlVideoTest, OutlineDrawsTheBorderOfTheRectangleOnly) {
    video.drawBox(10, 10, 20, 20, 0x00FF00, false);
    // The four corners and the middle of each side. The far edges are drawn on 19, the last column
    // and row that a filled box would cover.
    for (auto [x, y] : {std::pair{10, 10}, {19, 10}, {10, 19}, {19, 19}, {15, 10}, {10, 15}, {19, 15}, {15, 19}})
        EXPECT_EQ(video.readPixel(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(video.readPixel(15, 15), 0u);
    EXPECT_EQ(video.readPixel(20, 15), 0u);
    EXPECT_EQ(video.readPixel(15, 20), 0u);
}

// White at 128 over black gives 128. A corner blended once for each of its two edges would come
// out near 128 + 128 * 127 / 255, about 192.
TEST_F(SdlVideoTest, BlendedOutlineBlendsEachPixelOnce) {
    video.setBlendMode(1, 128);
    video.drawBox(10, 10, 20, 20, 0xFFFFFF, false);
    // A corner shared by two edges must not come out brighter than an edge.
    EXPECT_EQ(video.readPixel(10, 10), video.readPixel(15, 10));
    EXPECT_EQ(video.readPixel(19, 19), video.readPixel(19, 15));
    EXPECT_NEAR(red(video.readPixel(15, 10)), 128, 2);
}

// --- Blending and brightness -----------------------------------------------

TEST_F(SdlVideoTest, AlphaBlendMixesWithWhatIsBelow) {
    fillWhite();
    video.setBlendMode(1, 128);
    video.drawBox(0, 0, 10, 10, 0xFF0000, true);
    const std::uint32_t pixel = video.readPixel(5, 5);
    EXPECT_EQ(red(pixel), 255);
    // Mode 1 weighs the new colour by 128 / 255 and what is below by the remaining 127 / 255. Red
    // is full in both and stays 255; green comes from the white alone and falls to 127.
    EXPECT_NEAR(green(pixel), 127, 2);
    EXPECT_NEAR(blue(pixel), 127, 2);
}

// Blended boxes of changing colours and sizes, one after another, each
// exactly its own rectangle in its own colour.
TEST_F(SdlVideoTest, BlendedBoxesKeepTheirOwnColourAndExtent) {
    struct Box {
        int x, y, w, h;
        std::uint32_t color;
    };
    // Neighbours in this list repeat a colour at another size, or change both, so colour or extent
    // carried over from the previous box would show. The last box sticks out on the left, right
    // and bottom.
    const Box boxes[] = {{0, 0, 10, 10, 0xFF0000},    {50, 50, 30, 20, 0xFF0000}, {100, 100, 5, 5, 0x0000FF},
                         {120, 60, 40, 40, 0x0000FF}, {10, 30, 12, 12, 0xFF0000}, {-5, 140, 300, 50, 0x00FF00}};
    fillWhite();
    video.setBlendMode(1, 128);
    for (const Box& b : boxes) video.drawBox(b.x, b.y, b.x + b.w, b.y + b.h, b.color, true);
    video.setBlendMode(0, 255);
    // White under each colour at half opacity: its own channels stay full, the others halve.
    const auto expect = [&](int x, int y, std::uint32_t color) {
        const std::uint32_t pixel = video.readPixel(x, y);
        for (const int shift : {16, 8, 0}) {
            const int channel = static_cast<int>((pixel >> shift) & 0xFF);
            // The colours above have channels of either 0 or 255, so nonzero means full.
            if ((color >> shift) & 0xFF) {
                EXPECT_EQ(channel, 255) << x << "," << y;
            } else {
                EXPECT_NEAR(channel, 127, 2) << x << "," << y;
            }
        }
    };
    for (const Box& b : boxes) {
        // The corners are cut to the screen because only pixels on it can be read. For the last
        // box that leaves columns 0 to 199 and rows 140 to 149.
        const int left = std::max(b.x, 0), top = std::max(b.y, 0);
        const int right = std::min(b.x + b.w, 200) - 1, bottom = std::min(b.y + b.h, 150) - 1;
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) expect(x, y, b.color);
        // The pixel just outside must still be white. It is looked at only where it lies on the
        // screen.
        if (b.x > 0) {
            EXPECT_EQ(video.readPixel(b.x - 1, top), 0xFFFFFFu) << "left of " << b.x << "," << b.y;
        }
        if (b.y + b.h < 150) {
            EXPECT_EQ(video.readPixel(left, b.y + b.h), 0xFFFFFFu) << "below " << b.x << "," << b.y;
        }
    }
}

TEST_F(SdlVideoTest, AdditiveBlendAddsScaledSourceAndSaturates) {
    video.drawBox(0, 0, 200, 150, 0x646464, true);  // 100, 100, 100
    video.setBlendMode(2, 128);
    video.drawBox(0, 0, 10, 10, 0xC800FF, true);
    const std::uint32_t pixel = video.readPixel(5, 5);
    // 200 * 128 / 255 is 100, so red rises from 100 to 200. Green has nothing to add and stays
    // exactly 100, and blue gains 128 to reach 228.
    EXPECT_NEAR(red(pixel), 100 + 200 * 128 / 255, 2);
    EXPECT_EQ(green(pixel), 100);
    EXPECT_NEAR(blue(pixel), 100 + 255 * 128 / 255, 2);
    // Red already stands at 200 here. Another 200 would make 400, which must stop at 255 and not
    // wrap round.
    video.setBlendMode(2, 255);
    video.drawBox(0, 0, 10, 10, 0xC80000, true);
    EXPECT_EQ(red(video.readPixel(5, 5)), 255);
}

TEST_F(SdlVideoTest, BlendParametersAreClampedToTheByteRange) {
    struct Case {
        int param;
        std::uint32_t expected;
    };
    // 300 acts as 255, so the red covers the white completely; -5 acts as 0, so the white remains.
    // Both calls still report success.
    for (const Case c : {Case{300, 0xFF0000u}, Case{-5, 0xFFFFFFu}}) {
        fillWhite();
        EXPECT_EQ(video.setBlendMode(1, c.param), 0);
        video.drawBox(0, 0, 10, 10, 0xFF0000, true);
        EXPECT_EQ(video.readPixel(5, 5), c.expected) << "param " << c.param;
        // Without this reset the next round's white background would itself be blended.
        video.setBlendMode(0, 255);
    }
}

// Red at 128 over black shows that the earlier mode and its opacity are still in force; an opaque
// draw would give 255.
TEST_F(SdlVideoTest, UnknownBlendModeIsRefusedAndChangesNothing) {
    video.setBlendMode(1, 128);
    EXPECT_EQ(video.setBlendMode(7, 255), -1);
    video.drawBox(0, 0, 10, 10, 0xFF0000, true);
    EXPECT_NEAR(red(video.readPixel(5, 5)), 128, 2);
}

TEST_F(SdlVideoTest, BrightnessMultipliesEachChannelOfBoxes) {
    video.setBright(128, 255, 0);
    video.drawBox(0, 0, 10, 10, 0xFFFFFF, true);
    const std::uint32_t pixel = video.readPixel(5, 5);
    EXPECT_NEAR(red(pixel), 128, 1);
    EXPECT_EQ(green(pixel), 255);
    EXPECT_EQ(blue(pixel), 0);
}

TEST_F(SdlVideoTest, ClearMakesTheBackBufferBlack) {
    fillWhite();
    EXPECT_EQ(video.clear(), 0);
    EXPECT_EQ(video.readPixel(100, 75), 0u);
    EXPECT_EQ(video.readPixel(199, 149), 0u);
}

// --- Images ----------------------------------------------------------------

TEST_F(SdlVideoTest, ImageIsCentredOnThePoint) {
    const int image = loadHalves();
    ASSERT_GT(image, 0);
    ASSERT_EQ(video.drawGraph(100, 100, 1.0, 0.0, image, true, false), 0);
    // 20 x 10 centred on (100, 100): x 90..109, y 95..104.
    EXPECT_EQ(video.readPixel(90, 95), 0xFF0000u);
    EXPECT_EQ(video.readPixel(99, 104), 0xFF0000u);
    EXPECT_EQ(video.readPixel(100, 100), 0x0000FFu);
    EXPECT_EQ(video.readPixel(109, 104), 0x0000FFu);
    EXPECT_EQ(video.readPixel(89, 100), 0u);
    EXPECT_EQ(video.readPixel(110, 100), 0u);
    EXPECT_EQ(video.readPixel(100, 94), 0u);
    EXPECT_EQ(video.readPixel(100, 105), 0u);
}

// Column 92 is the image's third from the left. Mirrored, it shows source column 19 - 2 = 17,
// which is blue.
TEST_F(SdlVideoTest, TurnFlagMirrorsLeftToRight) {
    const int image = loadHalves();
    video.drawGraph(100, 100, 1.0, 0.0, image, true, true);
    EXPECT_EQ(video.readPixel(92, 100), 0x0000FFu);
    EXPECT_EQ(video.readPixel(107, 100), 0xFF0000u);
}

// The sampled pixels keep about two pixels away from each edge of the scaled image, so they test
// its extent and not the exact treatment of its border.
TEST_F(SdlVideoTest, ExRateScalesAroundTheCentre) {
    const int image = loadHalves();
    video.drawGraph(100, 100, 2.0, 0.0, image, true, false);
    // 40 x 20: x 80..119, y 90..109.
    EXPECT_EQ(video.readPixel(82, 92), 0xFF0000u);
    EXPECT_EQ(video.readPixel(117, 107), 0x0000FFu);
    EXPECT_EQ(video.readPixel(78, 100), 0u);
    EXPECT_EQ(video.readPixel(121, 100), 0u);
    EXPECT_EQ(video.readPixel(100, 88), 0u);
    EXPECT_EQ(video.readPixel(100, 111), 0u);
}

// Turned, the image covers about columns 95 to 104 and rows 65 to 84. The pixels at columns 92 and
// 108 would be covered if it were still upright, so their being dark proves the turn.
TEST_F(SdlVideoTest, AngleTurnsClockwiseInRadians) {
    const int image = loadHalves();
    video.drawGraph(100, 75, 1.0, std::numbers::pi / 2, image, true, false);
    // A quarter turn clockwise: the left (red) half points up, 10 wide, 20 high.
    EXPECT_EQ(video.readPixel(100, 68), 0xFF0000u);
    EXPECT_EQ(video.readPixel(100, 82), 0x0000FFu);
    EXPECT_EQ(video.readPixel(92, 75), 0u);
    EXPECT_EQ(video.readPixel(108, 75), 0u);
}

TEST_F(SdlVideoTest, DegenerateScalesDrawNothing) {
    const int image = loadHalves();
    // Zero and negative rates have no visible size, and the huge and infinite ones have no usable
    // one. NaN compares false with everything, so a plain test for rate <= 0 would let it through.
    for (double rate : {0.0, -1.0, 1e12, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()})
        video.drawGraph(100, 75, rate, 0.3, image, true, false);
    EXPECT_EQ(video.readPixel(100, 75), 0u);
    EXPECT_EQ(video.readPixel(0, 0), 0u);
}

TEST_F(SdlVideoTest, TransFlagDecidesWhetherTheImageAlphaCounts) {
    const int image = loadHalfTransparent();
    ASSERT_GT(image, 0);
    fillWhite();
    // With the flag set, the transparent left half leaves the white background alone. The second
    // draw, without it, shows that half in its stored green.
    video.drawGraph(50, 50, 1.0, 0.0, image, true, false);
    EXPECT_EQ(video.readPixel(46, 50), 0xFFFFFFu);
    EXPECT_EQ(video.readPixel(53, 50), 0xFF0000u);
    video.drawGraph(150, 50, 1.0, 0.0, image, false, false);
    EXPECT_EQ(video.readPixel(146, 50), 0x00FF00u);
    EXPECT_EQ(video.readPixel(153, 50), 0xFF0000u);
}

// Ignoring the image's alpha must not also drop the opacity of the blend mode: green at half
// strength over white keeps green at 255 and brings red and blue down to 127.
TEST_F(SdlVideoTest, OpaqueDrawStillHonoursTheBlendOpacity) {
    const int image = loadHalfTransparent();
    fillWhite();
    video.setBlendMode(1, 128);
    video.drawGraph(50, 50, 1.0, 0.0, image, false, false);
    // The transparent half is drawn as its colour, half strong.
    const std::uint32_t pixel = video.readPixel(46, 50);
    EXPECT_NEAR(red(pixel), 127, 2);
    EXPECT_EQ(green(pixel), 255);
    EXPECT_NEAR(blue(pixel), 127, 2);
    // The same image drawn with its alpha afterwards is still transparent there.
    video.setBlendMode(0, 255);
    video.drawGraph(150, 50, 1.0, 0.0, image, true, false);
    EXPECT_EQ(video.readPixel(146, 50), 0xFFFFFFu);
}

TEST_F(SdlVideoTest, ImagesTakeBlendModeAndBrightness) {
    const int image = loadHalves();
    video.setBright(128, 128, 128);
    video.drawGraph(50, 50, 1.0, 0.0, image, true, false);
    EXPECT_NEAR(red(video.readPixel(45, 50)), 128, 1);
    // Brightness goes back to full first, or the green background would be darkened too. Red added
    // to it at full strength then gives yellow, 0xFFFF00.
    video.setBright(255, 255, 255);
    video.drawBox(100, 0, 200, 150, 0x00FF00, true);
    video.setBlendMode(2, 255);
    video.drawGraph(150, 50, 1.0, 0.0, image, true, false);
    EXPECT_EQ(video.readPixel(145, 50), 0xFFFF00u);
}

// --- Draws that change no pixel ---------------------------------------------

// One draw under one blend state, over a background that any change shows on.
struct DrawCase {
    const char* name;
    int blendMode, blendParam, bright;
    enum Kind { Image, Box } kind;
    int x, y;  // image centre, or the box's top-left (10 x 10)
    double exRate, angle;
    unsigned int color;  // boxes only
    bool changesPixels;
};

// GoogleTest prints a failing parameter through this operator, so a report shows the case's name
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const DrawCase& c) { return out << c.name; }

class SdlVideoDraws : public SdlVideoTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    // Grey with a white and a dark-red quarter, so that adding, blending and
    // replacing all leave a trace.
    void paintBackground() {
        video.drawBox(0, 0, 200, 150, 0x404040, true);
        // The white quarter is the top left and the dark red one the bottom right. They meet at
        // (100, 75), where many of the cases draw, so such a draw lies over all the backgrounds at
        // once.
        video.drawBox(0, 0, 100, 75, 0xFFFFFF, true);
        video.drawBox(100, 75, 200, 150, 0x600000, true);
    }
    std::vector<std::uint32_t> snapshot() {
        std::vector<std::uint32_t> pixels(200u * 150u);
        // A null rectangle reads the whole target, and 200 * 4 is the length of a row in bytes.
        // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(SDL_RenderReadPixels(video.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       200 * 4),
                  0);
        return pixels;
    }
};

TEST_P(SdlVideoDraws, ChangePixelsOnlyWhenTheyCanShow) {
    const DrawCase& c = GetParam();
    const int image = loadHalves();
    ASSERT_GT(image, 0);
    paintBackground();
    const std::vector<std::uint32_t> before = snapshot();
    // The counters are read after the background is painted, since its boxes are draws as well.
    // From here to the checks there is exactly one draw, so exactly one of the two may rise, by
    // one.
    const std::uint64_t rendered = video.drawsRendered();
    const std::uint64_t skipped = video.drawsSkipped();

    video.setBlendMode(c.blendMode, c.blendParam);
    video.setBright(c.bright, c.bright, c.bright);
    const int result = c.kind == DrawCase::Image
                           ? video.drawGraph(c.x, c.y, c.exRate, c.angle, image, true, false)
                           : video.drawBox(c.x, c.y, c.x + 10, c.y + 10, c.color, true);
    // A draw that is skipped because it cannot show is still a success to the caller.
    EXPECT_EQ(result, 0);
    const std::vector<std::uint32_t> after = snapshot();

    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    if (c.changesPixels) {
        EXPECT_GT(changed, 0u);
        EXPECT_EQ(video.drawsRendered(), rendered + 1);
        EXPECT_EQ(video.drawsSkipped(), skipped);
    } else {
        EXPECT_EQ(changed, 0u);
        EXPECT_EQ(video.drawsRendered(), rendered);
        EXPECT_EQ(video.drawsSkipped(), skipped + 1);
    }
}

constexpr double kQuarterTurn = std::numbers::pi / 2;

// The image is 20 x 10, so most positions can be checked by its half sizes of 10 and 5. Turned
// below the screen it reaches at most the half diagonal, about 11, up from row 170, which stays
// under the last row, 149. At scale 2 it reaches 20 left: from 230 to 210, outside, but from 210
// to 190, inside. Centred on row -7 it ends above the screen upright, yet a quarter turn makes it
// reach 10 down. Zero brightness adds nothing in mode 2, but in mode 1 it still paints black.
INSTANTIATE_TEST_SUITE_P(
    Draws, SdlVideoDraws,
    ::testing::Values(
        DrawCase{"AlphaZero", 1, 0, 255, DrawCase::Image, 100, 75, 1.0, 0.0, 0, false},
        DrawCase{"AlphaClampedToZero", 1, -5, 255, DrawCase::Image, 100, 75, 1.0, 0.3, 0, false},
        DrawCase{"AdditiveZero", 2, 0, 255, DrawCase::Image, 100, 75, 1.5, 0.0, 0, false},
        DrawCase{"AdditiveBrightnessZero", 2, 255, 0, DrawCase::Image, 100, 75, 1.0, 0.0, 0, false},
        DrawCase{"AdditiveBlackBox", 2, 255, 255, DrawCase::Box, 95, 70, 1.0, 0.0, 0x000000, false},
        DrawCase{"AlphaZeroBox", 1, 0, 255, DrawCase::Box, 95, 70, 1.0, 0.0, 0xFFFFFF, false},
        DrawCase{"ZeroScale", 1, 255, 255, DrawCase::Image, 100, 75, 0.0, 0.0, 0, false},
        DrawCase{"LeftOfTheScreen", 0, 255, 255, DrawCase::Image, -12, 75, 1.0, 0.0, 0, false},
        DrawCase{"BelowTheScreenTurned", 1, 255, 255, DrawCase::Image, 100, 170, 1.0, 0.7, 0, false},
        DrawCase{"ScaledBeyondTheRight", 1, 255, 255, DrawCase::Image, 230, 75, 2.0, 0.0, 0, false},
        // The near misses: each of these must still be drawn.
        DrawCase{"OpaqueIgnoresTheParam", 0, 0, 255, DrawCase::Image, 100, 75, 1.0, 0.0, 0, true},
        DrawCase{"AlphaSixteen", 1, 16, 255, DrawCase::Image, 100, 75, 1.0, 0.0, 0, true},
        DrawCase{"AlphaDarkened", 1, 255, 0, DrawCase::Image, 100, 75, 1.0, 0.0, 0, true},
        DrawCase{"AdditiveDim", 2, 255, 8, DrawCase::Image, 100, 75, 1.0, 0.0, 0, true},
        DrawCase{"AdditiveDimBox", 2, 255, 255, DrawCase::Box, 95, 70, 1.0, 0.0, 0x080000, true},
        DrawCase{"PartlyLeftOfTheScreen", 1, 255, 255, DrawCase::Image, -5, 75, 1.0, 0.0, 0, true},
        // Upright it would end above the screen; turned, it reaches in.
        DrawCase{"TurnedIntoTheScreen", 1, 255, 255, DrawCase::Image, 100, -7, 1.0, kQuarterTurn, 0, true},
        DrawCase{"ScaledIntoTheScreen", 1, 255, 255, DrawCase::Image, 210, 75, 2.0, 0.0, 0, true}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Consecutive draws of one image differ in mode, opacity, brightness or the alpha flag. Each must
// use the state set for it and not what the previous draw left behind.
TEST_F(SdlVideoTest, EachDrawGetsItsOwnStateWhenTheSameImageChangesState) {
    const int image = loadHalves();
    video.drawBox(0, 0, 200, 150, 0x646464, true);  // 100, 100, 100
    struct Step {
        int mode, param, bright, x;
        bool trans;
        std::uint32_t red;  // expected red of the image's left half
    };
    // Over grey 100: alpha 128 of red 255 gives about 178; additive 128 gives 228;
    // opaque at brightness 128 gives 128.
    const Step steps[] = {
        {1, 128, 255, 20, true, 178}, {1, 128, 255, 50, true, 178}, {2, 128, 255, 80, true, 228},
        {0, 255, 128, 110, true, 128}, {1, 128, 255, 140, false, 178}, {1, 128, 255, 170, true, 178},
    };
    // All draws are issued before any pixel is read, so nothing but state changes comes between
    // them. The images are 20 wide and 30 apart and do not overlap.
    for (const Step& s : steps) {
        video.setBlendMode(s.mode, s.param);
        video.setBright(s.bright, s.bright, s.bright);
        ASSERT_EQ(video.drawGraph(s.x, 75, 1.0, 0.0, image, s.trans, false), 0);
    }
    for (const Step& s : steps) {
        const std::uint32_t pixel = video.readPixel(s.x - 5, 75);
        EXPECT_NEAR(red(pixel), static_cast<int>(s.red), 2) << "x " << s.x;
        // The image has no green, so this channel shows the background's share: nothing under an
        // opaque draw, all 100 under an additive one, and 100 * 127 / 255, about 50, under alpha.
        EXPECT_NEAR(green(pixel), s.mode == 0 ? 0 : s.mode == 2 ? 100 : 50, 2) << "x " << s.x;
    }
}

TEST_F(SdlVideoTest, AHandleDeletedRightAfterADrawDrawsNothingMore) {
    const int image = loadHalves();
    ASSERT_EQ(video.drawGraph(100, 75, 1.0, 0.0, image, true, false), 0);
    ASSERT_EQ(video.deleteGraph(image), 0);
    // This wipes the first, valid draw, so anything lit at the end could only come from the
    // deleted handle.
    video.clear();
    EXPECT_EQ(video.drawGraph(100, 75, 1.0, 0.0, image, true, false), -1);
    EXPECT_EQ(video.deriveGraph(0, 0, 1, 1, image), -1);
    EXPECT_EQ(video.readPixel(95, 75), 0u);
}

TEST_F(SdlVideoTest, DerivedImageShowsItsRectangleOfTheSource) {
    const int image = loadHalves();
    // Columns 10 to 19 of the source are its blue half. Drawn at (100, 75), the new image covers
    // columns 95 to 104 and rows 70 to 79, with no red beside it.
    const int right = video.deriveGraph(10, 0, 10, 10, image);
    ASSERT_GT(right, 0);
    ASSERT_NE(right, image);
    int w = 0, h = 0;
    EXPECT_EQ(video.graphSize(right, &w, &h), 0);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    video.drawGraph(100, 75, 1.0, 0.0, right, true, false);
    EXPECT_EQ(video.readPixel(95, 70), 0x0000FFu);
    EXPECT_EQ(video.readPixel(104, 79), 0x0000FFu);
    EXPECT_EQ(video.readPixel(94, 75), 0u);
}

TEST_F(SdlVideoTest, DeletingEitherSideOfADerivationLeavesTheOther) {
    const int image = loadHalves();
    const int left = video.deriveGraph(0, 0, 10, 10, image);
    // The rectangle is relative to the image it is taken from: column 5 of the left half is also
    // column 5 of the source.
    const int nested = video.deriveGraph(5, 0, 5, 10, left);  // red too
    EXPECT_EQ(video.deleteGraph(left), 0);
    video.drawGraph(50, 50, 1.0, 0.0, image, true, false);
    EXPECT_EQ(video.readPixel(45, 50), 0xFF0000u);
    // With both the source and the intermediate image deleted, the nested one must still have
    // pixels to draw.
    EXPECT_EQ(video.deleteGraph(image), 0);
    video.drawGraph(150, 50, 1.0, 0.0, nested, true, false);
    EXPECT_EQ(video.readPixel(150, 50), 0xFF0000u);
}

TEST_F(SdlVideoTest, DerivationOutsideTheSourceFails) {
    const int image = loadHalves();
    struct Case {
        int x, y, w, h;
    };
    // The source is 20 x 10, so 16 + 5 and 6 + 5 each end one pixel past it, and empty or negative
    // sizes are refused. In the last case x + w exceeds the range of int, so the bounds cannot be
    // checked by that sum in int.
    for (const Case c : {Case{-1, 0, 5, 5}, Case{0, -1, 5, 5}, Case{16, 0, 5, 5}, Case{0, 6, 5, 5},
                         Case{0, 0, 0, 5}, Case{0, 0, 5, -1}, Case{1, 0, 0x7FFFFFFF, 5}})
        EXPECT_EQ(video.deriveGraph(c.x, c.y, c.w, c.h, image), -1) << c.x << "," << c.y << "," << c.w << "," << c.h;
    // The whole image is an allowed rectangle: ending exactly on the edge is not outside.
    EXPECT_EQ(video.deriveGraph(0, 0, 20, 10, image) > 0, true);
}

// --- Failures --------------------------------------------------------------

TEST_F(SdlVideoTest, MissingOrUnreadableImagesFail) {
    EXPECT_EQ(video.loadGraph(dir.file("absent.png")), -1);
    // The extension promises an image but the content is plain text, so the failure comes from
    // decoding and not from finding the file.
    const std::string junk = dir.file("junk.png");
    std::FILE* file = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not an image at all", file);
    std::fclose(file);
    EXPECT_EQ(video.loadGraph(junk), -1);
}

// --- The budget for images ---------------------------------------------------------

// Derived images share their source's pixels and cost nothing more. One
// past what is left is refused before it is decoded, with its size and the
// budget in what they take decoded.
TEST_F(SdlVideoTest, ImagesShareOneBudgetAndAreRefusedPastIt) {
    // The budget is counted in pixels. At four bytes each, 1048576 of them make the 4 MB that the
    // message names.
    video.setPixelBudget(std::int64_t{1} << 20);  // 4 MB
    const std::string path = dir.file("large.png");
    ASSERT_TRUE(sdltest::writePng(path, 1024, 640, [](int, int) { return kRed; }));
    const int first = video.loadGraph(path);
    ASSERT_GT(first, 0);
    ASSERT_GT(video.deriveGraph(0, 0, 5, 5, first), 0);
    // The derived image adds nothing: 655360 pixels are held, as after the first load. That leaves
    // 393216, or 1.5 MB, for a second image needing 2.5 MB; the message rounds these to 2 and 3.
    EXPECT_EQ(video.pixelsHeld(), 1024 * 640);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(video.loadGraph(path), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tx: cannot load image " + path +
                  ": too large: 1024 x 640 pixels take 3 MB, more than the 2 MB left of the 4 MB images may hold\n");
    ASSERT_EQ(video.deleteGraph(first), 0);
    // Pixels are given back only when no image uses them any more, and the derived handle is still
    // alive here.
    EXPECT_EQ(video.pixelsHeld(), 1024 * 640) << "the derived image still holds the pixels";
}

TEST_F(SdlVideoTest, UnknownAndDeletedHandlesDrawNothingAndReportFailure) {
    const int image = loadHalves();
    ASSERT_EQ(video.deleteGraph(image), 0);
    // A deleted handle, a negative one, zero and a number never handed out must all behave alike.
    for (int handle : {image, -1, 0, 12345}) {
        EXPECT_EQ(video.drawGraph(100, 75, 1.0, 0.0, handle, true, false), -1) << handle;
        // Starting from 7 shows that a failed graphSize() writes zeros and does not leave the
        // caller's values as they were.
        int w = 7, h = 7;
        EXPECT_EQ(video.graphSize(handle, &w, &h), -1);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(video.deleteGraph(handle), -1);
        EXPECT_EQ(video.deriveGraph(0, 0, 1, 1, handle), -1);
    }
    EXPECT_EQ(video.readPixel(100, 75), 0u);
}

// Because a new image gets a fresh number, code that still holds the old handle gets a failure and
// not somebody else's picture.
TEST_F(SdlVideoTest, HandlesAreNeverReused) {
    const int first = loadHalves();
    video.deleteGraph(first);
    const int second = loadHalves();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(video.drawGraph(100, 75, 1.0, 0.0, first, true, false), -1);
}

TEST_F(SdlVideoTest, ClosingFreesEveryHandle) {
    const int image = loadHalves();
    video.close();
    EXPECT_EQ(video.graphCount(), 0);
    EXPECT_EQ(video.drawGraph(100, 75, 1.0, 0.0, image, true, false), -1);
    EXPECT_EQ(video.drawBox(0, 0, 1, 1, 0, true), -1);
    // The file is still there from loadHalves(), so the load fails because the video is closed.
    EXPECT_EQ(video.loadGraph(dir.file("halves.png")), -1);
}

// --- The back buffer in a window of any size ------------------------------------

struct WindowCase {
    const char* name;
    int windowW, windowH;
    SdlVideo::Picture picture;
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class SdlVideoWindowSize : public SdlVideoTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // White, with a 10 x 10 checkerboard of single pixels at (100, 50).
    void drawPattern() {
        fillWhite();
        for (int y = 50; y < 60; ++y)
            for (int x = 100; x < 110; ++x)
                if ((x + y) % 2) video.drawBox(x, y, x + 1, y + 1, 0x000000, true);
    }
    bool lit(int x, int y) { return red(video.readPresentedPixel(x, y)) > 200; }
};

TEST_P(SdlVideoWindowSize, FitsThePictureBetweenBars) {
    const WindowCase& c = GetParam();
    // The window is resized through SDL directly, as a user would do it. The back buffer keeps its
    // 200 x 150 pixels, and only its presentation changes.
    SDL_SetWindowSize(video.window(), c.windowW, c.windowH);
    const SdlVideo::Picture p = video.pictureIn(c.windowW, c.windowH);
    // Comparing the four numbers as vectors makes a failure print all of them together.
    EXPECT_EQ(std::vector<int>({p.x, p.y, p.w, p.h}),
              std::vector<int>({c.picture.x, c.picture.y, c.picture.w, c.picture.h}));
    EXPECT_EQ(p.whole, c.picture.whole);
    drawPattern();
    ASSERT_EQ(video.flip(), 0);
    const int midX = p.x + p.w / 2, midY = p.y + p.h / 2;
    // The picture reaches its edges, and only there the bars begin.
    EXPECT_TRUE(lit(p.x, p.y + 1) && lit(p.x + p.w - 1, midY) && lit(midX, p.y) && lit(midX, p.y + p.h - 1));
    const std::vector<std::pair<int, int>> justOutside = {
        {p.x - 1, midY}, {p.x + p.w, midY}, {midX, p.y - 1}, {midX, p.y + p.h}};
    for (const auto& [x, y] : justOutside) {
        // Where the picture touches the window's edge there is no bar, and no pixel to read.
        if (x < 0 || y < 0 || x >= c.windowW || y >= c.windowH) continue;
        EXPECT_EQ(video.readPresentedPixel(x, y), 0u) << "bar at " << x << "," << y;
    }
    // At a fractional scale a window pixel may cover parts of several buffer pixels, so exact
    // colours are checked for whole scales only.
    if (!p.whole) return;
    // A whole multiple shows each pixel as a square of exactly its colour.
    const int k = p.w / 200;
    for (int y = 50; y < 60; ++y)
        for (int x = 100; x < 110; ++x)
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx)
                    ASSERT_EQ(video.readPresentedPixel(p.x + x * k + dx, p.y + y * k + dy), video.readPixel(x, y))
                        << x << "," << y << " +" << dx << "," << dy;
}

// The scale is the smaller of width / 200 and height / 150, and the rest is split between two
// bars. For 640 x 450 that is 3, giving 600 x 450 with (640 - 600) / 2 = 20 on the left. For 701 x
// 301 it is about 2.007, so the width is 401 and the scale does not count as whole. For 100 x 100
// it is 0.5, and half of the 25 spare rows is cut down to 12.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SdlVideoWindowSize,
    ::testing::Values(WindowCase{"Unscaled", 200, 150, {0, 0, 200, 150, true}},
                      WindowCase{"Double", 400, 300, {0, 0, 400, 300, true}},
                      WindowCase{"DoubleBarsAboveAndBelow", 400, 400, {0, 50, 400, 300, true}},
                      WindowCase{"DoubleBarsBeside", 500, 300, {50, 0, 400, 300, true}},
                      WindowCase{"TripleInAWiderWindow", 640, 450, {20, 0, 600, 450, true}},
                      WindowCase{"OneAndAHalf", 300, 225, {0, 0, 300, 225, false}},
                      WindowCase{"NoWholeScale", 701, 301, {150, 0, 401, 301, false}},
                      WindowCase{"Smaller", 100, 100, {0, 12, 100, 75, false}}),
    casename::byName);

// A position in the window, and the back buffer pixel it should map to.
struct PointerCase {
    const char* name;
    int windowW, windowH;
    int windowX, windowY;
    int x, y;  // -1, -1: off the picture
};
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class SdlVideoPointer : public SdlVideoTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(SdlVideoPointer, MapsBackToBackBufferPixels) {
    const PointerCase& c = GetParam();
    SDL_SetWindowSize(video.window(), c.windowW, c.windowH);
    // Neither value is expected by any case, so a result that toScreen() did not write would fail.
    int x = 99, y = 99;
    video.toScreen(c.windowX, c.windowY, &x, &y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({c.x, c.y}));
}

// A position loses the picture's offset, is divided by the scale and rounded down. In the 400 x
// 400 window the picture starts at row 50 with scale 2, so (399, 349) gives 399 / 2 = 199 and 299
// / 2 = 149, while rows 49 and 350 are the nearest ones on the bars. At scale 1.5, row 112 gives
// 74. In the 100 x 100 window, row 50 gives (50 - 12) * 2 = 76. A captured mouse can also report
// positions outside the window, which count as off the picture.
INSTANTIATE_TEST_SUITE_P(
    Points, SdlVideoPointer,
    ::testing::Values(PointerCase{"Unscaled", 200, 150, 10, 20, 10, 20},
                      PointerCase{"UnscaledLastPixel", 200, 150, 199, 149, 199, 149},
                      PointerCase{"CapturedBeyondTheRight", 200, 150, 200, 20, -1, -1},
                      PointerCase{"CapturedBeyondTheLeft", 200, 150, -5, 20, -1, -1},
                      PointerCase{"DoubleFirstPixel", 400, 400, 1, 51, 0, 0},
                      PointerCase{"DoubleNextPixel", 400, 400, 2, 52, 1, 1},
                      PointerCase{"DoubleLastPixel", 400, 400, 399, 349, 199, 149},
                      PointerCase{"BarAbove", 400, 400, 200, 49, -1, -1},
                      PointerCase{"BarBelow", 400, 400, 200, 350, -1, -1},
                      PointerCase{"BarLeft", 500, 300, 49, 100, -1, -1},
                      PointerCase{"BarRight", 500, 300, 450, 100, -1, -1},
                      PointerCase{"PictureLeftEdge", 500, 300, 50, 100, 0, 50},
                      PointerCase{"OneAndAHalfMiddle", 300, 225, 150, 112, 100, 74},
                      PointerCase{"OneAndAHalfLastPixel", 300, 225, 299, 224, 199, 149},
                      PointerCase{"Smaller", 100, 100, 50, 50, 100, 76}),
    casename::byName);

}  // namespace
