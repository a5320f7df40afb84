/*
 * Draws strings through SdlText onto an SdlVideo back buffer and reads the pixels back, judging
 * them by where they are lit, how strongly, and what the counters rendered() and cached() report.
 * The base fixture opens the video alone, which suits the cases without a usable font; the derived
 * one also opens the text with the font found on the system. lit() condenses an area of the buffer
 * into bounds, a count and peak channels that the tests compare with what they asked for. Drawings
 * add up in the buffer until clear(), so tests use separate areas or clear between draws.
 */
#include "platform/sdl/SdlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/Log.h"
#include "platform/sdl/SdlVideo.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/AllocationCounter.h"

using platform::Log;
using platform::SdlText;
using platform::SdlVideo;

namespace {

// "テスト" and "日本語" in Shift_JIS.
constexpr const char* kTesuto = "\x83\x65\x83\x58\x83\x67";
constexpr const char* kNihongo = "\x93\xfa\x96\x7b\x8c\xea";

// The bounds start inverted, so the first lit pixel replaces all four through min and max. An area
// with nothing lit keeps left above right and count 0, which is why tests check count before they
// trust the bounds. Right and bottom are the last lit column and row, so an extent is right - left
// + 1.
struct Lit {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0, maxRed = 0, maxGreen = 0,
        maxBlue = 0;
};

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        video.setMode(160, 120);
        video.setWindowed(true);
        ASSERT_TRUE(video.open());
    }
    // Text was built on video, so it closes first. SDL_Quit comes last because it shuts down every
    // subsystem, however often each was initialised.
    void TearDown() override {
        text.close();
        video.close();
        SDL_Quit();
    }

    // The lit pixels of the back buffer inside [x0, x1) x [y0, y1).
    Lit lit(int x0, int y0, int x1, int y1) const {
        Lit result;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t pixel = video.readPixel(x, y);
                // Black is the cleared background, so a glyph drawn in pure black would count as
                // nothing here.
                if (pixel == 0) continue;
                ++result.count;
                result.left = std::min(result.left, x);
                result.right = std::max(result.right, x);
                result.top = std::min(result.top, y);
                result.bottom = std::max(result.bottom, y);
                result.maxRed = std::max(result.maxRed, sdltest::red(pixel));
                result.maxGreen = std::max(result.maxGreen, sdltest::green(pixel));
                result.maxBlue = std::max(result.maxBlue, sdltest::blue(pixel));
            }
        return result;
    }

    // Declaration order matters: text refers to log and video, and members are destroyed in
    // reverse order, so both outlive it.
    Log log;
    SdlVideo video{log};
    SdlText text{log, video};
};

class SdlTextFontTest : public SdlTextTest {
protected:
    void SetUp() override {
        SdlTextTest::SetUp();
        text.open();
        ASSERT_FALSE(text.fontFile().empty()) << "no Japanese font; install fonts-ipafont-gothic";
    }
};

// --- Font -----------------------------------------------------------------

TEST(SdlTextFont, FontconfigOffersAJapaneseFontFile) {
    const std::string file = SdlText::findFont();
    ASSERT_FALSE(file.empty());
    // Opening the file shows that the name leads to something readable, beyond being a non-empty
    // string.
    std::FILE* font = std::fopen(file.c_str(), "rb");
    EXPECT_NE(font, nullptr) << file;
    if (font) std::fclose(font);
}

// --- Drawing ----------------------------------------------------------------

TEST_F(SdlTextFontTest, ShiftJisTextLightsPixelsBelowRightOfItsCorner) {
    ASSERT_EQ(text.draw(20, 30, kTesuto, 0xFFFFFF), 0);
    const Lit pixels = lit(0, 0, 160, 120);
    ASSERT_GT(pixels.count, 20);
    EXPECT_GE(pixels.left, 20);
    EXPECT_GE(pixels.top, 30);
    // Three full-width characters at 16 pixels.
    EXPECT_GT(pixels.right - pixels.left, 30);
    // Three cells of 16 pixels with one spare pixel each: 20 + 51 = 71.
    EXPECT_LE(pixels.right, 20 + 3 * 17);
    EXPECT_LE(pixels.bottom, 30 + 20);
}

TEST_F(SdlTextFontTest, TextTakesItsColourTimesTheBrightness) {
    text.draw(0, 0, kNihongo, 0xFF0000);
    Lit pixels = lit(0, 0, 60, 20);
    EXPECT_GT(pixels.maxRed, 200);
    EXPECT_EQ(pixels.maxGreen, 0);
    EXPECT_EQ(pixels.maxBlue, 0);
    // White text under this brightness keeps its blue channel alone. The second string goes 60
    // rows lower so that the red one does not enter its measurement.
    video.setBright(0, 0, 255);
    text.draw(0, 60, kNihongo, 0xFFFFFF);
    pixels = lit(0, 60, 60, 80);
    EXPECT_EQ(pixels.maxRed, 0);
    EXPECT_GT(pixels.maxBlue, 200);
}

TEST_F(SdlTextFontTest, FontSizeSetsTheHeightOfTheGlyphs) {
    text.setSize(16);
    text.draw(0, 0, kNihongo, 0xFFFFFF);
    const Lit small = lit(0, 0, 160, 40);
    // The new size applies to draws from here on; the small text stays in the buffer above row 40,
    // clear of the area measured next.
    text.setSize(32);
    text.draw(0, 50, kNihongo, 0xFFFFFF);
    const Lit large = lit(0, 50, 160, 120);
    ASSERT_GT(small.count, 0);
    ASSERT_GT(large.count, 0);
    const int smallHeight = small.bottom - small.top + 1;
    const int largeHeight = large.bottom - large.top + 1;
    // The ink of a glyph is a little shorter than its 16-pixel cell, so 11 to 17 rows pass.
    // Doubling the size may then miss twice the height by up to 4 rows.
    EXPECT_NEAR(smallHeight, 14, 3);
    EXPECT_NEAR(largeHeight, 2 * smallHeight, 4);
}

TEST_F(SdlTextFontTest, SizeZeroOrLessMeansTheDefault) {
    // Starting from 40 shows that zero restores the default instead of keeping the size last set.
    text.setSize(40);
    text.setSize(0);
    EXPECT_EQ(text.size(), SdlText::defaultSize);
    text.setSize(-3);
    EXPECT_EQ(text.size(), 16);
}

// The literals are split after each hex escape because an escape takes in every hex digit that
// follows: "\x81B" would read the B as part of the number. Bad bytes are no failure, so draw()
// still returns 0.
TEST_F(SdlTextFontTest, InvalidBytesDrawAMarkAndTheRestOfTheText) {
    // A lone lead byte, a byte that is never valid and a cut-off pair.
    for (const char* bad : {"A\x81" "B", "A\xFF" "B", "AB\x83"}) {
        video.clear();
        EXPECT_EQ(text.draw(0, 0, bad, 0xFFFFFF), 0);
        EXPECT_GT(lit(0, 0, 80, 20).count, 0);
    }
}

// An empty string is a successful draw of nothing, while a null pointer is refused with -1.
// Neither may take a place in the cache.
TEST_F(SdlTextFontTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(text.draw(0, 0, "", 0xFFFFFF), 0);
    EXPECT_EQ(text.draw(0, 0, nullptr, 0xFFFFFF), -1);
    EXPECT_EQ(lit(0, 0, 160, 120).count, 0);
    EXPECT_EQ(text.cached(), 0u);
}

// --- UTF-8 and widths ----------------------------------------------------------

// IPAGothic, the font the tests find: every Japanese character a full em
// wide, every ASCII one half of it.
TEST_F(SdlTextFontTest, WidthsInEitherEncodingAreWhatTheFontGivesTheCharacters) {
    // Three full-width characters at size 20 give 3 * 20 = 60; each ASCII character takes half of
    // that, so "ab" gives 20 and, further down, "ab日" gives 10 + 10 + 20 = 40.
    EXPECT_EQ(text.width(kNihongo, 20), 60);
    EXPECT_EQ(text.width("ab", 20), 20);
    text.setUtf8(true);
    EXPECT_EQ(text.width("日本語", 20), 60);
    EXPECT_EQ(text.width("ab日", 20), 40);
    text.setSize(24);
    EXPECT_EQ(text.width("日本語", 0), 72);  // the current size
    EXPECT_EQ(text.width("", 20), 0);
    EXPECT_EQ(text.width(nullptr, 20), 0);
}

TEST_F(SdlTextFontTest, Utf8TextDrawsOnceAskedForAndAsGarbageBefore) {
    // The same bytes read as Shift_JIS are seven other characters, none of them these.
    EXPECT_NE(text.width("日本語", 16), 48);
    text.setUtf8(true);
    ASSERT_EQ(text.draw(10, 10, "日本語", 0xFFFFFF), 0);
    const Lit pixels = lit(0, 0, 160, 120);
    ASSERT_GT(pixels.count, 20);
    EXPECT_GE(pixels.left, 10);
    EXPECT_LE(pixels.right, 10 + text.width("日本語", 16));
    EXPECT_GT(pixels.right - pixels.left, 40);
    // Measuring made what the draw shows.
    EXPECT_EQ(text.rendered(), 2u);
}

// --- Cache -------------------------------------------------------------------

TEST_F(SdlTextFontTest, RepeatedTextIsRasterisedOnceAndCostsNoHeap) {
    // This draw fills the cache before counting begins, so the scope below sees repeated draws
    // alone. Position and colour change there without a new rasterisation, so neither is part of
    // what identifies an entry.
    text.draw(0, 0, kTesuto, 0xFFFFFF);
    ASSERT_EQ(text.rendered(), 1u);
    {
        fake::AllocationScope scope;
        for (int frame = 0; frame < 50; ++frame) text.draw(frame, 0, kTesuto, 0x00FF00);
        EXPECT_EQ(scope.count(), 0u);
    }
    EXPECT_EQ(text.rendered(), 1u);
    EXPECT_EQ(text.cached(), 1u);
}

// Three draws make two entries: going back to size 16 finds the first one again, so changing the
// size does not empty the cache.
TEST_F(SdlTextFontTest, SameTextInAnotherSizeIsAnotherEntry) {
    text.draw(0, 0, kTesuto, 0xFFFFFF);
    text.setSize(24);
    text.draw(0, 0, kTesuto, 0xFFFFFF);
    text.setSize(16);
    text.draw(0, 0, kTesuto, 0xFFFFFF);
    EXPECT_EQ(text.rendered(), 2u);
    EXPECT_EQ(text.cached(), 2u);
}

TEST_F(SdlTextFontTest, FullCacheEvictsTheLeastRecentlyUsed) {
    SdlText small(log, video, 3);
    small.open();
    small.draw(0, 0, "one", 0xFFFFFF);
    small.draw(0, 0, "two", 0xFFFFFF);
    small.draw(0, 0, "three", 0xFFFFFF);
    small.draw(0, 0, "one", 0xFFFFFF);   // now "two" is the oldest
    small.draw(0, 0, "four", 0xFFFFFF);  // evicts "two"
    EXPECT_EQ(small.cached(), 3u);
    EXPECT_EQ(small.rendered(), 4u);
    // Both of these are still cached, so the count of rasterisations stays at 4. Drawing them also
    // leaves "four" as the least recently used, the one to go when "two" comes back.
    small.draw(0, 0, "one", 0xFFFFFF);
    small.draw(0, 0, "three", 0xFFFFFF);
    EXPECT_EQ(small.rendered(), 4u);
    small.draw(0, 0, "two", 0xFFFFFF);
    EXPECT_EQ(small.rendered(), 5u);
    EXPECT_EQ(small.cached(), 3u);
    small.close();
}

// A typewriter: every draw a string one character longer, so every draw misses,
// and the small cache is soon full and evicting.
TEST_F(SdlTextFontTest, NewStringsCostNoHeapOnceTheFontIsOpen) {
    SdlText small(log, video, 4);
    small.open();
    const std::string line = "a line of text revealed one character at a time, longer than a short string";
    std::vector<std::string> prefixes;
    // All prefixes are built before the scope opens, so that their own allocations are not charged
    // to the draws.
    for (std::size_t n = 1; n <= line.size(); ++n) prefixes.push_back(line.substr(0, n));
    small.draw(0, 0, prefixes[0].c_str(), 0xFFFFFF);  // opens the font at this size
    fake::AllocationScope scope;
    for (std::size_t n = 1; n < prefixes.size(); ++n) small.draw(0, 0, prefixes[n].c_str(), 0xFFFFFF);
    EXPECT_EQ(scope.count(), 0u);
    // Every prefix is a different string, so each one costs exactly one rasterisation, the first
    // draw included.
    EXPECT_EQ(small.rendered(), line.size());
    EXPECT_EQ(small.cached(), 4u);
    small.close();
}

// --- Texts larger than a texture --------------------------------------------------

std::string repeated(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// In pieces of what a texture holds, a text looks as it does whole.
TEST_F(SdlTextFontTest, TextLargerThanATextureIsDrawnInPieces) {
    const std::string line = repeated(kNihongo, 3);
    text.setSize(24);
    ASSERT_EQ(text.draw(0, 0, line.c_str(), 0xFFFFFF), 0);
    // A second SdlText has a cache of its own, so it cannot reuse what the first one rasterised
    // whole.
    SdlText pieces(log, video);
    pieces.open();
    pieces.setSize(24);
    // The limit is lowered after the whole text is drawn. Neither 23 nor 11 divides the 24-pixel
    // cell, so seams run through the middle of characters, where a gap or overlap would show.
    video.setMaxTextureSize(23, 11);
    ASSERT_EQ(pieces.draw(0, 60, line.c_str(), 0xFFFFFF), 0);
    // Two blank bands would also match, so there must be something to compare first.
    ASSERT_GT(lit(0, 0, 160, 40).count, 100);
    int differ = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x)
            if (video.readPixel(x, y) != video.readPixel(x, y + 60)) ++differ;
    EXPECT_EQ(differ, 0);
    pieces.close();
}

// A hundred characters at size 200 are wider than any texture: its far end,
// drawn onto the screen, shows, and nothing is said.
TEST_F(SdlTextFontTest, TextWiderThanATextureShowsWhereverItIsDrawn) {
    // 34 * 3 = 102 characters of 200 pixels make 20400. Drawn at -19000, the screen shows the text
    // from column 19000 on, which is near its end.
    const std::string line = repeated(kTesuto, 34);
    text.setSize(200);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(text.draw(-19000, 0, line.c_str(), 0xFFFFFF), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(lit(0, 0, 160, 120).count, 100);
}

// Beyond the widest a text is drawn, the rest is left out, said once.
TEST_F(SdlTextFontTest, TextBeyondTheWidestIsCutAndSaidOnce) {
    // 80 * 3 = 240 characters would take 48000 pixels. The first draw puts the last stretch within
    // the limit on the screen, the second only what lies past it.
    const std::string line = repeated(kTesuto, 80);
    text.setSize(200);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(text.draw(-(SdlText::widest - 400), 0, line.c_str(), 0xFFFFFF), 0);
    const int near = lit(0, 0, 160, 120).count;
    video.clear();
    ASSERT_EQ(text.draw(-(SdlText::widest + 100), 0, line.c_str(), 0xFFFFFF), 0);
    const int beyond = lit(0, 0, 160, 120).count;
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_GT(near, 100);
    EXPECT_EQ(beyond, 0);
    // The message quotes the text in UTF-8 although it was passed as Shift_JIS; position 0 means
    // the output starts with it.
    EXPECT_EQ(errors.find("tx: text \"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"), 0u) << errors;
    EXPECT_NE(errors.find("\" is too wide to draw at size 200: only its first 163 of 240 characters are drawn\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// --- Missing font -------------------------------------------------------------

TEST_F(SdlTextTest, MissingFontDrawsNothingAndSaysSoOnce) {
    text.setFontFile("");
    text.open();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(text.draw(0, 0, kTesuto, 0xFFFFFF), -1);
    EXPECT_EQ(text.draw(0, 20, "abc", 0xFFFFFF), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lit(0, 0, 160, 120).count, 0);
    EXPECT_NE(errors.find("font"), std::string::npos) << errors;
    // The first newline must also be the last character. The check before this one rules out empty
    // output, for which both sides would equal npos.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "more than one line: " << errors;
}

TEST_F(SdlTextTest, UnreadableFontFileDrawsNothing) {
    text.setFontFile("/nonexistent/font.ttf");
    text.open();
    ::testing::internal::CaptureStderr();
    // The same failing draw twice: the failure is not mistaken for a cached result the second
    // time.
    EXPECT_EQ(text.draw(0, 0, "abc", 0xFFFFFF), -1);
    EXPECT_EQ(text.draw(0, 0, "abc", 0xFFFFFF), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lit(0, 0, 160, 120).count, 0);
    EXPECT_NE(errors.find("font.ttf"), std::string::npos) << errors;
}

// The fixture has opened the video but not the text, so draw() has to refuse by itself.
TEST_F(SdlTextTest, NothingIsDrawnBeforeOpen) {
    EXPECT_EQ(text.draw(0, 0, "abc", 0xFFFFFF), -1);
    EXPECT_EQ(lit(0, 0, 60, 30).count, 0);
}

}  // namespace
