#include "platform/host/SjisText.h"

#include <gtest/gtest.h>

using platform::hostFilePath;
using platform::sjisToUtf8;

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
                         Case{"\x87\x40", "①"},           // NEC extension, code page 932 only
                         Case{"a\\b", "a\\b"}})           // 0x5C alone stays a backslash
        EXPECT_EQ(sjisToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST(SjisTextConversion, InvalidBytesBecomeTheReplacementAndTheRestSurvives) {
    EXPECT_EQ(sjisToUtf8("A\xff" "B", "?"), "A?B");
    EXPECT_EQ(sjisToUtf8("AB\x83", "?"), "AB?");  // cut-off pair
    EXPECT_EQ(sjisToUtf8("\x83\x65\xa0\x83\x67", "?"), "テ?ト");
    EXPECT_EQ(sjisToUtf8("A\xff"), "A\xEF\xBF\xBD");
    EXPECT_EQ(sjisToUtf8(""), "");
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

}  // namespace
