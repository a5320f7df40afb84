/*
 * Draws small shapes on in-memory canvases and checks single pixels, or the sum of alpha over the
 * whole canvas, against values worked out by hand. That sum stands for painted area, so one helper
 * serves the circle, resize and blur checks. The PNG tests go through a real file and read it back
 * with SDL_image rather than with the canvas code, so an error in writing cannot be hidden by a
 * matching one in reading.
 */
#include "tools/assets/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/Process.h"

using namespace tx::assets;

namespace {

double coverage(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) sum += c.at(x, y).a;
    }
    return sum;
}

TEST(CanvasShapes, CircleCoversItsAreaWithSoftEdges) {
    Canvas c(64, 64);
    c.fillCircle(32, 32, 20.3f, hex(0xFFFFFF));
    // The exact area is about 1294.6 pixels, so the tolerance of 20 allows roughly 1.5 percent for
    // edge rounding.
    EXPECT_NEAR(coverage(c), 3.14159 * 20.3 * 20.3, 20.0);
    EXPECT_FLOAT_EQ(c.at(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(c.at(0, 0).a, 0.0f);
    // Antialiased: some edge pixels are partly covered.
    int partial = 0;
    for (int x = 0; x < 64; ++x) partial += c.at(x, 32).a > 0.05f && c.at(x, 32).a < 0.95f;
    EXPECT_GE(partial, 1);
}

TEST(CanvasShapes, FillBelowFollowsTheCurve) {
    Canvas c(10, 20);
    c.fillBelow([](float) { return 10.0f; }, hex(0xFF0000));
    EXPECT_FLOAT_EQ(c.at(5, 9).a, 0.0f);
    EXPECT_FLOAT_EQ(c.at(5, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(c.at(5, 19).a, 1.0f);
}

TEST(CanvasCompositing, TranslucentOverTransparentKeepsItsColour) {
    Canvas c(1, 1);
    c.blend(0, 0, hex(0x336699, 0.5f));
    EXPECT_NEAR(c.at(0, 0).r, 0x33 / 255.0f, 1e-5f);
    EXPECT_NEAR(c.at(0, 0).a, 0.5f, 1e-5f);
    c.blend(0, 0, hex(0xFFFFFF, 0.5f));
    // Source-over alpha: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    EXPECT_NEAR(c.at(0, 0).a, 0.75f, 1e-5f);
}

TEST(CanvasResample, ShrinkingKeepsNoDarkFringeAtTransparentEdges) {
    // White shape on clear black: a straight-alpha average would grey the edge.
    Canvas c(8, 8, {0, 0, 0, 0});
    c.fillRect(0, 0, 4, 8, hex(0xFFFFFF));
    // Going from 8 to 3 columns makes each new one span 2.67 old ones. Column 1 covers 2.67 to
    // 5.33 and the white stops at 4, so it mixes both sides.
    const Canvas half = c.resized(3, 3);
    for (int y = 0; y < 3; ++y) {
        const Color& edge = half.at(1, y);
        ASSERT_GT(edge.a, 0.0f);
        EXPECT_NEAR(edge.r, 1.0f, 1e-4f);
    }
    EXPECT_NEAR(coverage(half) / 9.0, coverage(c) / 64.0, 1e-4);
}

TEST(CanvasResample, BlurSpreadsButKeepsTotalCoverage) {
    Canvas c(41, 41);
    // The 5 x 5 square leaves 18 clear pixels on each side, so the blur loses no coverage over the
    // border.
    c.fillRect(18, 18, 23, 23, hex(0xFFFFFF));
    const double before = coverage(c);
    c.blur(3);
    EXPECT_NEAR(coverage(c), before, before * 0.01);
    EXPECT_GT(c.at(15, 20).a, 0.0f);
    EXPECT_LT(c.at(20, 20).a, 1.0f);
}

TEST(CanvasPng, SavedPngLoadsBackWithColourAndAlpha) {
    const std::string path = (std::filesystem::temp_directory_path() / ("tx_canvas_" + std::to_string(testsupport::processId()) + ".png")).string();
    Canvas c(3, 2);
    c.at(0, 0) = hex(0xFF8000, 1.0f);
    c.at(2, 1) = hex(0x0000FF, 0.5f);
    ASSERT_TRUE(c.savePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[3], 255);
    // Pixel (2, 1): one pitch down, as rows may be padded, then 2 pixels of 4 bytes.
    const Uint8* q = static_cast<const Uint8*>(rgba->pixels) + rgba->pitch + 8;
    EXPECT_EQ(q[2], 255);
    EXPECT_EQ(q[3], 128);
    EXPECT_EQ(p[4 + 3], 0);  // untouched pixels stay clear
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST(CanvasPng, UnwritablePathReportsFailure) {
    EXPECT_FALSE(Canvas(2, 2).savePng("/nonexistent-dir/x.png"));
}

}  // namespace
