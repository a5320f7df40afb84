#include "platform/host/SjisText.h"

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

using platform::hostFilePath;
using platform::sjisToUtf8;
using platform::utf8ToSjis;

namespace {

TEST(SjisTextConversion, ConvertsCodePage932ToUtf8) {
    struct Case {
        const char* sjis;
        const char* utf8;
    };
    for (const Case c : {Case{"abc 123", "abc 123"},
                         Case{"\x83\x65\x83\x58\x83\x67", "テスト"},
                         Case{"\x93\xfa\x96\x7b\x8c\xea!", "日本語!"},
                         Case{"\xb1\xb2", "ｱｲ"},          // half-width katakana
                         Case{"\x83\x5c", "ソ"},          // trail byte 0x5C
                         Case{"\x87\x40", "①"},           // NEC row 13
                         Case{"\xed\x40", "纊"},          // NEC-selected IBM extension
                         Case{"\xfa\x40", "ⅰ"},           // IBM extension
                         Case{"\x81\x60", "～"},          // the wave dash as Windows reads it
                         Case{"\xf0\x40", "\xEE\x80\x80"},  // user-defined area: U+E000
                         Case{"a\\b~", "a\\b~"}})         // 0x5C and 0x7E stay ASCII
        EXPECT_EQ(sjisToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST(SjisTextConversion, InvalidBytesBecomeTheReplacementAndTheRestSurvives) {
    EXPECT_EQ(sjisToUtf8("A\xff" "B", "?"), "A?B");
    EXPECT_EQ(sjisToUtf8("AB\x83", "?"), "AB?");  // cut-off pair
    EXPECT_EQ(sjisToUtf8("\x83\x65\xa0\x83\x67", "?"), "テ?ト");
    // A lead byte whose pair is none: only the lead is lost.
    EXPECT_EQ(sjisToUtf8("\x85\x40" "\x81\x0a", "?"), "?@?\n");
    EXPECT_EQ(sjisToUtf8("\x80\xfd\xfe", "?"), "???");
    EXPECT_EQ(sjisToUtf8("A\xff"), "A\xEF\xBF\xBD");
    EXPECT_EQ(sjisToUtf8(""), "");
}

// What the system's own converter makes of one code; nothing when it is no character.
std::optional<std::string> systemReading(const std::string& sjis) {
#if defined(_WIN32)
    // Windows gives these single bytes characters of its own; in Shift_JIS
    // they are none, and the program has always read them so.
    const auto first = static_cast<unsigned char>(sjis[0]);
    if (sjis.size() == 1 && (first == 0x80 || first == 0xA0 || first >= 0xFD)) return std::nullopt;
    wchar_t wide[4];
    const int length =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis.data(), static_cast<int>(sjis.size()), wide, 4);
    if (length <= 0) return std::nullopt;
    char utf8[16];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, static_cast<std::size_t>(bytes));
#else
    static const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[2];
    sjis.copy(in, sizeof in);
    char out[16];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sjis.size(), outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outPtr - out));
#endif
}

// The program's table against the system's converter, code by code: every
// one- and two-byte code reads the same, or is no character in both.
TEST(SjisTextConversion, EveryCodeReadsAsTheSystemReadsIt) {
    int characters = 0;
    int differences = 0;
    auto check = [&](const std::string& sjis) {
        const std::optional<std::string> system = systemReading(sjis);
        const std::string ours = sjisToUtf8(sjis, "?");
        if (system) ++characters;
        // What is no character loses its first byte to the replacement.
        const bool same = system ? ours == *system : ours.front() == '?';
        if (!same && ++differences <= 10) {
            char code[8];
            std::snprintf(code, sizeof code, "%02X%02X", static_cast<unsigned char>(sjis[0]),
                          sjis.size() > 1 ? static_cast<unsigned char>(sjis[1]) : 0u);
            ADD_FAILURE() << "code " << code << ": ours \"" << ours << "\", the system's "
                          << (system ? *system : std::string("none"));
        }
    };
    for (int c = 0x80; c <= 0xFF; ++c) check(std::string(1, static_cast<char>(c)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    EXPECT_EQ(differences, 0);
    // The half-width katakana and every two-byte character.
    EXPECT_EQ(characters, 63 + 9604);
}

TEST(SjisTextPath, SeparatorsBecomeSlashesButTrailBytesStay) {
    EXPECT_EQ(hostFilePath("data\\img\\a.png"), "data/img/a.png");
    EXPECT_EQ(hostFilePath("/abs/data\\snd/x.wav"), "/abs/data/snd/x.wav");
    // ソ ends in 0x5C, which must not split the name.
    EXPECT_EQ(hostFilePath("\x83\x5c\\\x89\xe6\x91\x9c.png"), "ソ/画像.png");
    EXPECT_EQ(hostFilePath(nullptr), "");
}

TEST(SjisTextPath, NamesThatAreNotShiftJisKeepTheirBytes) {
    EXPECT_EQ(hostFilePath("dir\\\xff.png"), "dir/\xff.png");
}

// ---- From the host: what a command line names, the program names too -------

TEST(SjisTextFromHost, CharactersShiftJisHasBecomeItsBytes) {
    EXPECT_EQ(utf8ToSjis("abc/x.rpy"), "abc/x.rpy");
    EXPECT_EQ(utf8ToSjis("リプレイ.rpy"), "\x83\x8a\x83\x76\x83\x8c\x83\x43.rpy");
    EXPECT_EQ(utf8ToSjis("ソ"), "\x83\x5c");
    EXPECT_EQ(utf8ToSjis("①ｱ"), "\x87\x40\xb1");
    EXPECT_EQ(utf8ToSjis(""), "");
}

// Each comes back as it was, whether Shift_JIS has it or not, and nothing of
// a character Shift_JIS lacks looks like a separator or a two-byte start to
// whoever walks the program's bytes.
TEST(SjisTextFromHost, EveryNameComesBackAsItWas) {
    struct Name {
        std::string name;
        std::string text;  // as text: each byte that is no UTF-8 a replacement
    };
    for (const Name& n : {Name{"/tmp/café/リプレイ.rpy", "/tmp/café/リプレイ.rpy"}, Name{"naïve 😀.rpy", "naïve 😀.rpy"},
                          Name{"¥100\\~", "¥100\\~"}, Name{"ß\\x", "ß\\x"}, Name{"€ソ表", "€ソ表"},
                          Name{"latin1 caf\xe9", "latin1 caf\uFFFD"}, Name{"cut \xe3\x83", "cut \uFFFD\uFFFD"},
                          Name{"\xfd\xa1\xa1\xa1\xa1", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}}) {
        const std::string& name = n.name;
        const std::string sjis = utf8ToSjis(name);
        EXPECT_EQ(sjisToUtf8(sjis), n.text) << name;
        std::string slashed = name;
        for (char& c : slashed)
            if (c == '\\') c = '/';
        EXPECT_EQ(hostFilePath(sjis.c_str()), slashed) << name;
        for (std::size_t i = 0; i < sjis.size(); ++i) {
            if (sjis[i] != platform::kForeign) continue;
            ASSERT_LE(i + 5, sjis.size()) << name;
            for (std::size_t k = i + 1; k < i + 5; ++k) {
                const auto c = static_cast<unsigned char>(sjis[k]);
                EXPECT_TRUE(c >= 0xA1 && c <= 0xDF) << name << " byte " << k;
            }
        }
    }
    // The yen sign shares its byte with the backslash: it must not become one.
    EXPECT_EQ(utf8ToSjis("¥").find('\\'), std::string::npos);
}

TEST(SjisTextFromHost, AStrayMarkIsAnInvalidByteAsBefore) {
    EXPECT_EQ(sjisToUtf8("A\xfd B", "?"), "A? B");
    EXPECT_EQ(sjisToUtf8("A\xfd\xa1\xa1", "?"), "A?\xef\xbd\xa1\xef\xbd\xa1");
}

// Four digits may hold values the host never gives (ASCII, a surrogate,
// beyond U+10FFFF, an ASCII byte as one that starts no UTF-8 character):
// the mark is then a stray byte and its digits read as katakana, in text and
// in names alike, and the text stays valid UTF-8.
TEST(SjisTextFromHost, OnlyTheValuesTheHostGivesComeBack) {
    // Base 63 from 0xA1, highest digit first.
    const auto mark = [](std::uint32_t value) {
        std::string digits(4, '\0');
        for (int k = 3; k >= 0; --k, value /= 63) digits[static_cast<std::size_t>(k)] = static_cast<char>(0xA1 + value % 63);
        return "\xfd" + digits;
    };
    struct Case {
        std::uint32_t value;
        const char* text;  // what sjisToUtf8 makes of the mark, "" for a stray mark
    };
    for (const Case c : {Case{0xE9, "é"}, Case{0xD7FF, "\uD7FF"}, Case{0xE000, "\uE000"}, Case{0x10FFFF, "\U0010FFFF"},
                         Case{0x1100E9, "?"}, Case{0x2F, ""}, Case{0x7F, ""}, Case{0xD800, ""}, Case{0xDFFF, ""},
                         Case{0x110041, ""}, Case{0x1100FF + 1, ""}, Case{63u * 63 * 63 * 63 - 1, ""}}) {
        const std::string sjis = mark(c.value);
        const std::string stray = "?" + sjisToUtf8(sjis.substr(1));
        EXPECT_EQ(sjisToUtf8(sjis, "?"), *c.text ? std::string(c.text) : stray) << std::hex << c.value;
        if (!*c.text) {
            EXPECT_EQ(hostFilePath(("x" + sjis).c_str()), "x" + sjis) << std::hex << c.value;
        }
    }
    // A byte that was no UTF-8 comes back as itself only in a name.
    EXPECT_EQ(hostFilePath(("caf" + mark(0x1100E9)).c_str()), "caf\xe9");
}

// A program whose own encoding is UTF-8 takes the host's text and names as
// they are, and gives them back so.
TEST(SjisTextFromHost, AUtf8ProgramTakesEveryNameAsItIs) {
    platform::setUtf8Program(true);
    const std::string name = "/tmp/café/星 ア.rpy";
    const std::string taken = platform::programText(name);
    const std::string path = hostFilePath("dir\\ア.png");
    platform::setUtf8Program(false);
    EXPECT_EQ(taken, name);
    EXPECT_EQ(path, "dir/ア.png");
    // The same bytes read as Shift_JIS are other characters.
    EXPECT_NE(hostFilePath("dir\\ア.png"), "dir/ア.png");
    EXPECT_EQ(platform::programText(name), utf8ToSjis(name));
}

}  // namespace
