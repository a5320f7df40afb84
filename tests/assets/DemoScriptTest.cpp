// The demo script the build ships: it reads as the player reads it, uses every
// command, names only files of the data set, and carries real Shift_JIS text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/SjisText.h"
#include "tests/support/CaseName.h"
#include "tools/assets/ShiftJis.h"
#include "tx/Scripter.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = TX_ASSET_DATA_DIR;

// One command of the script. The number counts from 1 and includes blank and comment lines, so
// failure messages point at the real line; fields[0] is the command word.
struct Line {
    int number;
    std::vector<std::string> fields;
};

// The command lines of the script, split by the player's own rules.
std::vector<Line> commands(const fs::path& path) {
    std::vector<Line> out;
    std::ifstream file(path, std::ios::binary);
    // EXPECT, since gtest's ASSERT cannot be used in a function that returns a value. A script
    // that does not open yields no commands.
    EXPECT_TRUE(file) << "cannot open " << path;
    tx::Scripter reader;
    tx::Scripter::Fields fields;
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        EXPECT_LT(text.size(), 1024u) << "line " << number << " is longer than the player's line buffer";
        if (text.empty() || tx::Scripter::isComment(text)) continue;
        reader.splitLine(text, fields);
        // The fields are copied into strings of their own, because the same buffers are filled
        // again for the next line.
        out.push_back({number, std::vector<std::string>(fields.begin(), fields.end())});
    }
    return out;
}

TEST(DemoScript, UsesEveryCommandWithAllItsFields) {
    const std::vector<Line> lines = commands(kData / "dat" / "demo.txt");
    // The counts include the command word itself: "se" needs 2, the word and one argument.
    const std::map<std::string, std::size_t> fieldsNeeded = {{"se", 2},   {"new", 9},   {"move", 2},  {"text", 6},
                                                             {"music", 3}, {"sleep", 2}, {"delete", 2}};
    std::set<std::string> used;
    for (const Line& l : lines) {
        const auto needed = fieldsNeeded.find(l.fields[0]);
        // This has to stop the test, as the next check reads through the iterator.
        ASSERT_NE(needed, fieldsNeeded.end()) << "line " << l.number << ": unknown command " << l.fields[0];
        EXPECT_GE(l.fields.size(), needed->second) << "line " << l.number;
        used.insert(l.fields[0]);
    }
    // Only known words get this far, so equal sizes mean that each command occurs at least once.
    EXPECT_EQ(used.size(), fieldsNeeded.size());
}

TEST(DemoScript, NamesOnlyFilesOfTheDataSet) {
    int named = 0;
    for (const Line& l : commands(kData / "dat" / "demo.txt")) {
        std::optional<fs::path> file;
        const std::string& word = l.fields[0];
        if (word == "se") file = kData / "snd" / l.fields[1];
        if (word == "new" && l.fields.size() > 2 && !l.fields[2].empty()) file = kData / "img" / (l.fields[2] + ".png");
        if (word == "music" && !l.fields[1].empty()) file = kData / "bgm" / (l.fields[1] + ".mp3");
        // Commands without a file are skipped, as are "new" and "music" lines whose name is empty.
        if (!file) continue;
        ++named;
        EXPECT_TRUE(fs::is_regular_file(*file)) << "line " << l.number << ": no " << *file;
    }
    // Without this the test would pass on a script that names nothing.
    EXPECT_GT(named, 0);
}

TEST(DemoScript, TypewriterRevealsJapaneseTextInShiftJis) {
    bool typedJapanese = false;
    for (const Line& l : commands(kData / "dat" / "demo.txt")) {
        if (l.fields[0] != "text" || l.fields.size() < 6) continue;
        const std::string& text = l.fields[4];
        // Every byte must belong to a character: nothing may come out replaced.
        const std::string utf8 = platform::sjisToUtf8(text, "\x01");
        EXPECT_EQ(utf8.find('\x01'), std::string::npos) << "line " << l.number << " is not Shift_JIS";
        // ASCII keeps its length, while four kana grow from 8 bytes to 12, so any growth shows
        // that the line holds more than ASCII.
        const bool japanese = utf8.size() > text.size();  // two bytes each became three
        if (japanese && tx::Scripter::readNumber(l.fields[5]) > 0) typedJapanese = true;
    }
    EXPECT_TRUE(typedJapanese);
}

// A text and its expected bytes; nullopt means the encoder must refuse the text.
struct EncodeCase {
    const char* name;
    std::string utf8;
    std::optional<std::string> sjis;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const EncodeCase& c) { return os << c.name; }

class ShiftJisEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ShiftJisEncoding, WritesCodePage932OrNothing) {
    // Compares optionals, so an empty string would not pass for a refusal.
    EXPECT_EQ(tx::assets::utf8ToShiftJis(GetParam().utf8), GetParam().sjis);
}

// The last three cases must give no result at all, not a partial one: two are valid UTF-8 without
// a form in the code page, and the third ends in a byte that UTF-8 does not allow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftJisEncoding,
    ::testing::Values(EncodeCase{"Ascii", "new,1,logo", std::string("new,1,logo")},
                      EncodeCase{"Hiragana", "ようこそ", std::string("\x82\xe6\x82\xa4\x82\xb1\x82\xbb")},
                      EncodeCase{"PunctuationAndKanji", "、世界。", std::string("\x81\x41\x90\xa2\x8a\x45\x81\x42")},
                      // Its trail byte is a backslash, which must come through as it is.
                      EncodeCase{"TrailByteBackslash", "ソ", std::string("\x83\x5c")},
                      EncodeCase{"MixedWithAscii", "Escで", std::string("Esc\x82\xc5")},
                      EncodeCase{"NoShiftJisForm", "caf\xc3\xa9", std::nullopt},
                      EncodeCase{"Emoji", "\xf0\x9f\x99\x82", std::nullopt},
                      EncodeCase{"BrokenUtf8", "a\xff", std::nullopt}),
    casename::byName);

}  // namespace
