/*
 * Checks the engine's helper functions: rotation, cutting text by bytes, stepping through
 * Shift_JIS and UTF-8 characters, splitting paths, the two random generators, and making and
 * destroying the globals. The table tests run one body for each row of cases, and the other tests
 * follow a fixed sequence of calls. The text encoding and the state of both generators live
 * outside the tests, so what one test sets is still there for the next. Random tests therefore
 * seed or reset first, and the path tests count on Shift_JIS being in force unless they switch it
 * themselves.
 */
#include "tx/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/Input.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// ---- rotate ----

struct RotateCase {
    // Labels the row in the test's name. GoogleTest accepts only letters, digits and underscores
    // there and wants each name once in a suite, hence the words run together.
    const char* name;
    float x, y, angle, rx, ry;
};

class UtilsRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(UtilsRotate, TurnsCounterClockwiseInYUpTerms) {
    const RotateCase c = GetParam();
    // Starts from values no row expects. With zeros, a rotate that wrote nothing would still pass
    // the Origin row.
    float rx = 99.0f, ry = 99.0f;
    tx::rotate(rx, ry, c.x, c.y, c.angle);
    // The tolerance is needed because pi is rounded to a float: the sine of a full turn comes out
    // near 1e-7 instead of 0.
    EXPECT_NEAR(rx, c.rx, 1e-5f);
    EXPECT_NEAR(ry, c.ry, 1e-5f);
}

// A turn by a takes (x, y) to (x cos a - y sin a, x sin a + y cos a). The quarter turn of (0, 1)
// thus gives (-1, 0), and (1, 1) turned back by 45 degrees lands on the x axis at its own length,
// the square root of 2.
INSTANTIATE_TEST_SUITE_P(Table, UtilsRotate,
                         ::testing::Values(RotateCase{"NoTurn", 1, 0, 0, 1, 0},
                                           RotateCase{"QuarterTurnOfX", 1, 0, pi / 2, 0, 1},
                                           RotateCase{"QuarterTurnOfY", 0, 1, pi / 2, -1, 0},
                                           RotateCase{"HalfTurn", 2, 3, pi, -2, -3},
                                           RotateCase{"EighthTurnBack", 1, 1, -pi / 4, std::sqrt(2.0f), 0},
                                           RotateCase{"FullTurn", 3, -4, 2 * pi, 3, -4},
                                           RotateCase{"Origin", 0, 0, 1.3f, 0, 0}),
                         casename::byName);

// ---- toCString / toCStringN ----

struct CutCase {
    const char* name;
    std::string text;
    // Counts bytes, not characters. Zero gives an empty string, a negative number means the whole
    // text, and a number past the end stops at the end.
    int n;
    std::string expected;
};

class UtilsToCStringN : public ::testing::TestWithParam<CutCase> {};

TEST_P(UtilsToCStringN, CutsToTheFirstNBytes) {
    const CutCase c = GetParam();
    const std::string out = tx::toCStringN(c.text, c.n);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(out.c_str()[out.size()], '\0');
}

INSTANTIATE_TEST_SUITE_P(Table, UtilsToCStringN,
                         ::testing::Values(CutCase{"Three", "abcdef", 3, "abc"}, CutCase{"Zero", "abcdef", 0, ""},
                                           CutCase{"MinusOne", "abcdef", -1, "abcdef"},
                                           CutCase{"OtherNegative", "abcdef", -7, "abcdef"},
                                           CutCase{"WholeLength", "abcdef", 6, "abcdef"},
                                           CutCase{"OneBeyond", "abcdef", 7, "abcdef"},
                                           CutCase{"FarBeyond", "abcdef", 1000, "abcdef"},
                                           CutCase{"EmptyText", "", 5, ""}, CutCase{"EmptyTextMinusOne", "", -1, ""},
                                           // Bytes are bytes: a cut may split a two-byte character.
                                           CutCase{"SplitsTwoByteCharacter", "\x82\xa0\x82\xa2", 3, "\x82\xa0\x82"}),
                         casename::byName);

TEST(UtilsToCString, CopiesEveryByteIncludingHighOnes) {
    const std::string text = "\x93\xfa\x96\x7b abc";
    EXPECT_EQ(tx::toCString(text), text);
    EXPECT_EQ(tx::toCString(""), "");
}

// ---- isSjisLeadByte ----

struct LeadCase {
    // Held as unsigned and not as unsigned char, so that a failure prints it as a hex number; a
    // character type would be printed as a character.
    unsigned byte;
    bool lead;
};

class UtilsIsSjisLeadByte : public ::testing::TestWithParam<LeadCase> {};

TEST_P(UtilsIsSjisLeadByte, TellsTheFirstByteOfATwoByteCharacter) {
    const LeadCase c = GetParam();
    EXPECT_EQ(tx::isSjisLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
}

// Rows sit on both sides of each edge: 0x80 and 0x81, 0x9f and 0xa0, 0xdf and 0xe0. Bytes from
// 0xa0 to 0xdf, such as the one-byte katakana 0xb1, stand alone. 0xff counts as a first byte here.
INSTANTIATE_TEST_SUITE_P(Table, UtilsIsSjisLeadByte,
                         ::testing::Values(LeadCase{0x00, false}, LeadCase{0x41, false}, LeadCase{0x7f, false},
                                           LeadCase{0x80, false}, LeadCase{0x81, true}, LeadCase{0x82, true},
                                           LeadCase{0x9f, true}, LeadCase{0xa0, false}, LeadCase{0xb1, false},
                                           LeadCase{0xdf, false}, LeadCase{0xe0, true}, LeadCase{0xfc, true},
                                           LeadCase{0xff, true}),
                         casename::byByte);

// ---- lastPathSeparator ----

TEST(UtilsLastPathSeparator, TakesNoSecondByteForOne) {
    // Slash and backslash both count and the later one wins, here the slash at index 3. A drive's
    // colon counts too, as the next check shows.
    EXPECT_EQ(tx::lastPathSeparator("a\\b/c.exe"), 3u);
    EXPECT_EQ(tx::lastPathSeparator("C:x"), 1u);
    EXPECT_EQ(tx::lastPathSeparator("plain"), std::string_view::npos);
    // ソ is 0x83 0x5C and 表 0x95 0x5C: neither holds a separator.
    EXPECT_EQ(tx::lastPathSeparator("\x83\x5c\x95\x5c.rpy"), std::string_view::npos);
    // The real backslashes are at 2 and 5. Those at 4 and 7 are second bytes, so a plain search
    // from the end would wrongly answer 7.
    EXPECT_EQ(tx::lastPathSeparator("C:\\\x83\x5c\\\x95\x5c"), 5u);
    // A cut-off first byte at the end is no character.
    EXPECT_EQ(tx::lastPathSeparator("a/\x83"), 1u);
}

TEST(UtilsLastPathSeparator, InAUtf8GameWalksUtf8Characters) {
    // 星 is 0xE6 0x98 0x9F: read as Shift_JIS its 0x9F would swallow the slash.
    tx::textEncoding = tx::TextEncoding::Utf8;
    const std::size_t cut = tx::lastPathSeparator("/tmp/星/x.rpy");
    // Put back before the checks, because the last one reads the same bytes as Shift_JIS and later
    // tests expect that encoding.
    tx::textEncoding = tx::TextEncoding::ShiftJis;
    EXPECT_EQ(cut, 8u);
    // As Shift_JIS, 0xE6 at 5 takes 0x98 with it and 0x9F at 7 takes the slash at 8, which leaves
    // the slash at 4 as the last one found.
    EXPECT_EQ(tx::lastPathSeparator("/tmp/星/x.rpy"), 4u);
}

TEST(UtilsLastPathPart, IsWhatFollowsTheLastSeparatorOrTheWholeName) {
    EXPECT_EQ(tx::lastPathPart("ui\\start"), "start");
    EXPECT_EQ(tx::lastPathPart("a/b\\c.rpy"), "c.rpy");
    EXPECT_EQ(tx::lastPathPart("plain"), "plain");
    // A name that ends in a separator has an empty last part; the part before it is not returned
    // instead.
    EXPECT_EQ(tx::lastPathPart("replay/"), "");
    EXPECT_EQ(tx::lastPathPart("C:x"), "x");
    // The trail byte of ソ is no separator.
    EXPECT_EQ(tx::lastPathPart("d\\\x83\x5c.png"), "\x83\x5c.png");
}

// ---- randomUnit ----

std::vector<double> draws(int n) {
    // Each call moves the shared generator on, so two calls give the same numbers only if it is
    // seeded or reset to the same state in between.
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(tx::randomUnit());
    return out;
}

TEST(UtilsRandomUnit, StaysInThousandthsFromZeroTo0999) {
    tx::seedRandomUnit(7);
    std::set<long> seen;
    // With 20000 draws over 1000 possible values, each is expected about 20 times, so nearly all
    // of them should turn up. The fixed seed makes the outcome the same on every run.
    for (double v : draws(20000)) {
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 0.999);
        // A thousandth has no exact double, so the product may miss the whole number by a hair.
        // That is why the check allows 1e-6 and the value is rounded, not truncated, before it
        // goes into the set.
        const double thousandths = v * 1000.0;
        ASSERT_NEAR(thousandths, std::round(thousandths), 1e-6);
        seen.insert(std::lround(thousandths));
    }
    // A generator stuck on a few values, or one that never reaches the ends, shows here.
    EXPECT_GT(seen.size(), 990u);
    EXPECT_TRUE(seen.count(0));
    EXPECT_TRUE(seen.count(999));
}

TEST(UtilsRandomUnit, SameSeedSameSequence) {
    tx::seedRandomUnit(42);
    const auto first = draws(50);
    tx::seedRandomUnit(42);
    EXPECT_EQ(draws(50), first);
    tx::seedRandomUnit(43);
    EXPECT_NE(draws(50), first);
}

TEST(UtilsRandomUnit, SeedsOnceFromThePerformanceCounter) {
    fake::FakePlatformScope fake;
    fake->performanceCounter = 0x1234567890abcdefull;
    tx::resetRandomUnit();
    const auto first = draws(50);
    // Fifty draws and still one reading: the counter supplies the seed, not the numbers
    // themselves.
    EXPECT_EQ(fake->count("PerformanceCounter"), 1);

    // With the counter unchanged, a reset must lead back to the same seed and so to the same
    // sequence.
    tx::resetRandomUnit();
    EXPECT_EQ(draws(50), first);

    // Only the high half differs: both halves must reach the seed.
    fake->performanceCounter = 0x1234567990abcdefull;
    tx::resetRandomUnit();
    EXPECT_NE(draws(50), first);
}

TEST(UtilsRandomUnit, DoesNotUseThePlatformGenerator) {
    fake::FakePlatformScope fake;
    tx::resetRandomUnit();
    draws(10);
    // The platform's own generator must stay unseeded, since drawing here would otherwise disturb
    // whatever else draws from it.
    EXPECT_EQ(fake->count("SRand"), 0);
}

// ---- randomInt ----

struct RangeCase {
    const char* name;
    std::int32_t lo, hi;
};

class UtilsRandomInt : public ::testing::TestWithParam<RangeCase> {};

TEST_P(UtilsRandomInt, StaysWithinBothEndsAndReachesThem) {
    const RangeCase& c = GetParam();
    // The ends may come in either order: the Reversed row asks for 6 to 1 and must get values from
    // 1 to 6.
    const std::int32_t low = std::min(c.lo, c.hi), high = std::max(c.lo, c.hi);
    tx::seedRandomInt(11);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t v = tx::randomInt(c.lo, c.hi);
        ASSERT_GE(v, low);
        ASSERT_LE(v, high);
        seen.insert(v);
    }
    // Widened to 64 bits because the span of the Whole32Bits row, 4294967295, overflows a 32-bit
    // subtraction. The narrow sum in the branch below is reached only for spans under 100, where
    // it fits. There every value must appear: all six for Die, just one for One.
    if (static_cast<std::int64_t>(high) - low < 100) {
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1));
    } else {
        // 5000 draws from about 4.3 billion values should hardly ever repeat; the limit leaves
        // room for a few repeats.
        EXPECT_GT(seen.size(), 4990u);  // no value much favoured over the others
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, UtilsRandomInt,
                         ::testing::Values(RangeCase{"Die", 1, 6}, RangeCase{"AroundZero", -3, 3},
                                           RangeCase{"One", 5, 5}, RangeCase{"Reversed", 6, 1},
                                           RangeCase{"Whole32Bits", INT32_MIN, INT32_MAX},
                                           RangeCase{"LowEnd", INT32_MIN, INT32_MIN + 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilsRandomIntSeed, OneSeedGivesOneSequenceOnEverySystem) {
    tx::seedRandomInt(2024);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 6; ++i) {
        first.push_back(tx::randomInt(1, 100));
        // Drawn in between to show that the two generators are separate: if they shared state, the
        // integers expected below would shift.
        tx::randomUnit();
    }
    // What the 32-bit Mersenne Twister gives for this seed, a standard sequence:
    // no standard library's distribution comes in between.
    EXPECT_EQ(first, (std::vector<std::int32_t>{13, 51, 85, 61, 24, 81}));
    tx::seedRandomInt(2025);
    EXPECT_NE(tx::randomInt(1, 1000000), tx::randomInt(1, 1000000));
}

TEST(UtilsRandomIntSeed, WithoutASeedTheClockGivesOne) {
    fake::FakePlatformScope fake;
    fake->performanceCounter = 77;
    tx::resetRandomInt();
    // The upper end is 2 to the 30th, which still fits 32 bits and is wide enough that two
    // different seeds would hardly agree by chance.
    const std::int32_t first = tx::randomInt(0, 1 << 30);
    tx::seedRandomInt(77);
    // Seeding with 77 by hand must repeat the draw made when the counter read 77.
    EXPECT_EQ(tx::randomInt(0, 1 << 30), first);
}

// ---- characterBytes ----

struct CharacterCase {
    unsigned char first;
    // How many bytes the character should take, judged from its first byte alone. A byte that can
    // start no character counts as 1, so a walk through broken text still moves on.
    std::int32_t sjis, utf8;
};

class UtilsCharacterBytes : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(UtilsCharacterBytes, FollowTheGamesEncoding) {
    const CharacterCase& c = GetParam();
    tx::textEncoding = tx::TextEncoding::Utf8;
    EXPECT_EQ(tx::characterBytes(c.first), c.utf8);
    // Shift_JIS comes second so that it is the encoding left in force afterwards.
    tx::textEncoding = tx::TextEncoding::ShiftJis;
    EXPECT_EQ(tx::characterBytes(c.first), c.sjis);
}

// ASCII; a continuation byte alone; UTF-8's two-, three- and four-byte starts,
// and the bytes that start nothing there.
INSTANTIATE_TEST_SUITE_P(Bytes, UtilsCharacterBytes,
                         ::testing::Values(CharacterCase{'A', 1, 1}, CharacterCase{0x83, 2, 1},
                                           CharacterCase{0xA0, 1, 1}, CharacterCase{0xC3, 1, 2},
                                           CharacterCase{0xC0, 1, 1}, CharacterCase{0xE6, 2, 3},
                                           CharacterCase{0xF0, 2, 4}, CharacterCase{0xF5, 2, 1},
                                           CharacterCase{0xFF, 2, 1}),
                         [](const auto& info) {
                             // "Byte" with two hex digits and the closing zero takes 7 of the 8
                             // bytes. Naming rows by their byte keeps the names distinct and free
                             // of characters GoogleTest refuses.
                             char name[8];
                             std::snprintf(name, sizeof name, "Byte%02X", info.param.first);
                             return std::string(name);
                         });

// ---- lastCharacter ----

struct LastCharacterCase {
    const char* name;
    tx::TextEncoding encoding;
    std::string text;
    // The byte index at which the last character starts, or 0 for an empty text. "Zo" followed by
    // a two-byte letter gives 2, not 3.
    std::size_t last;
};

class UtilsLastCharacter : public ::testing::TestWithParam<LastCharacterCase> {};

TEST_P(UtilsLastCharacter, IsWhereStepsLand) {
    // Rows mix both encodings, so each sets its own and does not rely on what the row before left.
    tx::textEncoding = GetParam().encoding;
    EXPECT_EQ(tx::lastCharacter(GetParam().text), GetParam().last);
}

// "表" in Shift_JIS is 0x95 0x5C: its second byte is a backslash, and "ソ"
// (0x83 0x5C) the same; "ab" + a lone first byte at the end; UTF-8 of two,
// three and four bytes; a stray continuation byte counts alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, UtilsLastCharacter,
    ::testing::Values(LastCharacterCase{"Empty", tx::TextEncoding::Utf8, "", 0},
                      LastCharacterCase{"Ascii", tx::TextEncoding::Utf8, "abc", 2},
                      LastCharacterCase{"Utf8TwoBytes", tx::TextEncoding::Utf8, "Zo\xC3\xAB", 2},
                      LastCharacterCase{"Utf8ThreeBytes", tx::TextEncoding::Utf8, "a\xE6\x98\x9F", 1},
                      LastCharacterCase{"Utf8FourBytes", tx::TextEncoding::Utf8, "\xF0\x9F\x8C\x9F", 0},
                      LastCharacterCase{"Utf8StrayByte", tx::TextEncoding::Utf8, "a\x80", 1},
                      LastCharacterCase{"SjisTrailLooksLikeAscii", tx::TextEncoding::ShiftJis, "\x95\x5C\x83\x5C", 2},
                      LastCharacterCase{"SjisKatakanaIsOneByte", tx::TextEncoding::ShiftJis, "a\xB1", 1},
                      LastCharacterCase{"SjisLoneFirstByte", tx::TextEncoding::ShiftJis, "ab\x95", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- createGlobals ----

TEST(UtilsCreateGlobals, MakesAnEmptyCacheAndZeroInputWithoutTouchingThePlatform) {
    // The double goes in before the globals are made, so that any platform call made on the way is
    // recorded and seen by the check on its calls.
    fake::FakePlatformScope fake;
    tx::createGlobals();
    // These two stop the test on failure, since the lines below go through both pointers.
    ASSERT_NE(tx::cache, nullptr);
    ASSERT_NE(tx::input, nullptr);
    EXPECT_EQ(tx::cache->musicHandle(), -1);
    EXPECT_EQ(tx::input->mouseX(), 0);
    EXPECT_EQ(tx::input->mouseY(), 0);
    EXPECT_EQ(tx::input->wheelTimer(), 0);
    EXPECT_FALSE(tx::input->mouseLeft().down);
    EXPECT_FALSE(tx::input->recording);
    EXPECT_FALSE(tx::input->playing);
    // Comes before destroyGlobals, so it covers making the globals and reading their first values,
    // not taking them down.
    EXPECT_TRUE(fake->calls.empty());
    tx::destroyGlobals();
    // Both pointers must be null again after destruction, so that code testing them does not reach
    // a dead object.
    EXPECT_EQ(tx::cache, nullptr);
    EXPECT_EQ(tx::input, nullptr);
}

}  // namespace
