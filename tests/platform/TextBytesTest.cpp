/*
 * Checks the byte tests and text scans of platform::text against tables of expected answers, first
 * for Shift_JIS and then for UTF-8. For each encoding one parameterised suite classifies single
 * bytes and another reads whole texts, so a wrong range edge shows in the byte table and a wrong
 * step from character to character in the text table. Each struct is one row, which the TEST_P
 * body takes through GetParam(); INSTANTIATE_TEST_SUITE_P supplies the rows. The tests share no
 * state and can run in any order.
 */
#include "platform/TextBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/CaseName.h"

namespace text = platform::text;

namespace {

// ---- Shift_JIS, byte by byte ----

struct SjisByteCase {
    unsigned byte;
    // The flags are not exclusive: 0x5C is a single byte and a possible trail, 0x81 a lead and a
    // possible trail, so a byte's role in a text depends on what comes before it. takesTwo differs
    // from lead at 0xFD and 0xFF, which are no lead bytes but are still expected to take two.
    bool single, lead, trail, takesTwo;
};

class TextBytesSjisByte : public ::testing::TestWithParam<SjisByteCase> {};

TEST_P(TextBytesSjisByte, SaysWhatTheByteIsInAText) {
    const SjisByteCase c = GetParam();
    const auto byte = static_cast<unsigned char>(c.byte);
    EXPECT_EQ(text::isSjisSingle(byte), c.single);
    EXPECT_EQ(text::isSjisLead(byte), c.lead);
    EXPECT_EQ(text::isSjisTrail(byte), c.trail);
    EXPECT_EQ(text::sjisTakesTwo(byte), c.takesTwo);
}

// The edges of every range, and a byte inside each.
INSTANTIATE_TEST_SUITE_P(Table, TextBytesSjisByte,
                         ::testing::Values(SjisByteCase{0x00, true, false, false, false},
                                           SjisByteCase{0x3F, true, false, false, false},
                                           SjisByteCase{0x40, true, false, true, false},
                                           SjisByteCase{0x5C, true, false, true, false},
                                           SjisByteCase{0x7E, true, false, true, false},
                                           SjisByteCase{0x7F, true, false, false, false},
                                           SjisByteCase{0x80, false, false, true, false},
                                           SjisByteCase{0x81, false, true, true, true},
                                           SjisByteCase{0x9F, false, true, true, true},
                                           SjisByteCase{0xA0, false, false, true, false},
                                           SjisByteCase{0xA1, true, false, true, false},
                                           SjisByteCase{0xDF, true, false, true, false},
                                           SjisByteCase{0xE0, false, true, true, true},
                                           SjisByteCase{0xFC, false, true, true, true},
                                           SjisByteCase{0xFD, false, false, false, true},
                                           SjisByteCase{0xFF, false, false, false, true}),
                         casename::byByte);

// ---- Shift_JIS, a whole text ----

struct SjisTextCase {
    const char* name;
    // Built from a string literal, so the bytes outlive the tests, but the view ends at the first
    // NUL: a row written this way cannot contain 0x00.
    std::string_view text;
    // A byte offset, not a character count. A lead byte without a valid trail is reported at the
    // lead itself: "ab" followed by 0x82 gives 2.
    std::size_t firstBad;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const SjisTextCase& c, std::ostream* out) { *out << c.name; }

class TextBytesFirstNonSjis : public ::testing::TestWithParam<SjisTextCase> {};

TEST_P(TextBytesFirstNonSjis, FindsTheFirstStray) {
    EXPECT_EQ(text::firstNonSjis(GetParam().text), GetParam().firstBad);
}

constexpr std::size_t kNone = std::string_view::npos;

// BackslashTrail splits its literal because a hex escape swallows every hex digit that follows:
// joined, the 'a' would become part of the escape and the value would not fit a char. In
// AfterAPair, 0x88 0x81 is used up as a pair, which leaves the 0x81 at offset 2 with no trail.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBytesFirstNonSjis,
    ::testing::Values(SjisTextCase{"Empty", "", kNone}, SjisTextCase{"Ascii", "abc", kNone},
                      SjisTextCase{"Pairs", "\x82\xa0\x88\x9f", kNone},
                      SjisTextCase{"Katakana", "\xb1\xdf", kNone},
                      // A second byte that is a backslash in ASCII is still a second byte.
                      SjisTextCase{"BackslashTrail", "\x83\x5c" "a", kNone},
                      // Only the ranges count, not which pairs the code page fills.
                      SjisTextCase{"EmptyPair", "\x85\x40", kNone},
                      SjisTextCase{"Byte80", "a\x80", 1}, SjisTextCase{"ByteA0", "a\xa0", 1},
                      SjisTextCase{"ByteFD", "\xfd\x40", 0}, SjisTextCase{"LeadAtTheEnd", "ab\x82", 2},
                      SjisTextCase{"LeadBefore7F", "\x82\x7f", 0}, SjisTextCase{"LeadBefore3F", "\x82\x3f", 0},
                      SjisTextCase{"LeadBeforeFD", "\x82\xfd", 0},
                      // The pair is read as a pair: its second byte is no new start.
                      SjisTextCase{"AfterAPair", "\x88\x81\x81", 2}),
    casename::byName);

// ---- UTF-8 ----

struct Utf8LengthCase {
    unsigned byte;
    // 0 stands for a byte that can start no character: a continuation byte, 0xC0, 0xC1, or
    // anything from 0xF5 up.
    std::size_t length;
};

class TextBytesUtf8Length : public ::testing::TestWithParam<Utf8LengthCase> {};

TEST_P(TextBytesUtf8Length, CountsTheBytesTheFirstStarts) {
    const auto byte = static_cast<unsigned char>(GetParam().byte);
    EXPECT_EQ(text::utf8Length(byte), GetParam().length);
    // Worked out from the byte because the length cannot tell: 0x80 and 0xC0 both have length 0,
    // but only 0x80 is a continuation byte.
    EXPECT_EQ(text::isUtf8Continuation(byte), GetParam().byte >= 0x80 && GetParam().byte <= 0xBF);
}

INSTANTIATE_TEST_SUITE_P(Table, TextBytesUtf8Length,
                         ::testing::Values(Utf8LengthCase{0x00, 1}, Utf8LengthCase{0x7F, 1},
                                           Utf8LengthCase{0x80, 0}, Utf8LengthCase{0xBF, 0},
                                           Utf8LengthCase{0xC0, 0}, Utf8LengthCase{0xC1, 0},
                                           Utf8LengthCase{0xC2, 2}, Utf8LengthCase{0xDF, 2},
                                           Utf8LengthCase{0xE0, 3}, Utf8LengthCase{0xEF, 3},
                                           Utf8LengthCase{0xF0, 4}, Utf8LengthCase{0xF4, 4},
                                           Utf8LengthCase{0xF5, 0}, Utf8LengthCase{0xFF, 0}),
                         casename::byByte);

struct Utf8TextCase {
    const char* name;
    std::string_view text;
    std::size_t at;
    std::size_t length;  // of the character at `at`, 0 for none
    // Not implied by length: BadLaterInTheText has a whole three-byte character at offset 0, yet
    // the 0xFF after it makes the text invalid.
    bool valid;          // the whole text
};
void PrintTo(const Utf8TextCase& c, std::ostream* out) { *out << c.name; }

class TextBytesUtf8Text : public ::testing::TestWithParam<Utf8TextCase> {};

TEST_P(TextBytesUtf8Text, ReadsWholeCharacters) {
    const Utf8TextCase& c = GetParam();
    EXPECT_EQ(text::utf8CharacterAt(c.text, c.at), c.length);
    EXPECT_EQ(text::isUtf8(c.text), c.valid);
}

// In CutByANewStart 0xE3 announces three bytes but the third is 'a', so the expected length is 0,
// not a shorter character.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextBytesUtf8Text,
    ::testing::Values(Utf8TextCase{"Ascii", "a", 0, 1, true}, Utf8TextCase{"TwoBytes", "a\xc3\xa9", 1, 2, true},
                      Utf8TextCase{"ThreeBytes", "\xe3\x81\x82", 0, 3, true},
                      Utf8TextCase{"FourBytes", "\xf0\x9f\x98\x80", 0, 4, true},
                      Utf8TextCase{"CutShort", "\xe3\x81", 0, 0, false},
                      Utf8TextCase{"CutByANewStart", "\xe3\x81" "a", 0, 0, false},
                      Utf8TextCase{"ContinuationAlone", "a\x80", 1, 0, false},
                      Utf8TextCase{"LongFormOfTwo", "\xc0\xaf", 0, 0, false},
                      Utf8TextCase{"BeyondF4", "\xf5\x80\x80\x80", 0, 0, false},
                      // Only the first byte's range is checked: the long
                      // three-byte form of '/' passes as a character.
                      Utf8TextCase{"LongFormPasses", "\xe0\x80\xaf", 0, 3, true},
                      Utf8TextCase{"BadLaterInTheText", "\xe3\x81\x82\xff", 0, 3, false}),
    casename::byName);

// Stands outside the table because each row there also asks for the character at an offset, and an
// empty text has none.
TEST(TextBytesUtf8Text, AnEmptyTextIsValid) { EXPECT_TRUE(text::isUtf8("")); }

}  // namespace
