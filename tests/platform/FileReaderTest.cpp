/*
 * Pins down how the line reader hands out a text file piece by piece: where lines end, what
 * happens when a line outgrows the buffer, and which values report the end, a failed open or a bad
 * handle. A test writes a small file, opens it for an integer handle and pulls text through that
 * handle. The two tables of cases share one helper that reads a file to its end and checks the
 * buffer at each step. The other tests call the reader directly, since they look at its state
 * between calls or at calls that fail.
 */
#include "platform/host/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from deleting each
        // other's files.
        dir_ = fs::path(TX_TEST_DATA_DIR) / ("file-reader-" + std::to_string(testsupport::processId()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Files are closed before the folder goes, because Windows refuses to delete a file that
        // is still open.
        reader_.closeAll();
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so leftovers don't
        // fail the test.
        fs::remove_all(dir_, ignored);
    }

    // Binary mode keeps "\r\n" and "\n" as given on every system. The temporary stream is closed
    // at the end of its statement, so the bytes are on disk before the path is returned. Folders
    // inside the name must already exist.
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Every line the reader hands out until it reports -1, with a buffer of
    // `bufferSize` bytes; also checks the terminator and the returned length.
    std::vector<std::string> readAll(const std::string& path, int bufferSize) {
        const int handle = reader_.open(path.c_str());
        EXPECT_NE(handle, 0);
        std::vector<std::string> lines;
        // One byte more than the reader is told about: that last 'X' must survive each call, which
        // shows an overrun of even a single byte.
        std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1, 'X');
        // The bound ends the loop if the reader never reports -1; the longest case here needs 41
        // pieces.
        for (int guard = 0; guard < 1000; ++guard) {
            const int length = reader_.gets(buffer.data(), bufferSize, handle);
            if (length < 0) break;
            EXPECT_LT(length, bufferSize);
            EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
            EXPECT_EQ(buffer[static_cast<std::size_t>(bufferSize)], 'X') << "wrote past the buffer";
            lines.emplace_back(buffer.data(), static_cast<std::size_t>(length));
        }
        EXPECT_NE(reader_.eof(handle), 0);
        EXPECT_EQ(reader_.close(handle), 0);
        return lines;
    }

    fs::path dir_;
    platform::FileReader reader_;
};

using Lines = std::vector<std::string>;

// --- Line breaks --------------------------------------------------------------

struct BreakCase {
    const char* name;
    std::string bytes;
    Lines lines;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping its bytes.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter that TEST_P needs, while plain TEST_F tests go on using the base fixture
// without one.
class FileReaderBreaks : public FileReaderTest,
                            public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FileReaderBreaks, GivesEachLineWithoutItsBreak) {
    // 1024 bytes is more than any line in the table, so only line breaks can split the text here.
    EXPECT_EQ(readAll(write("t.txt", GetParam().bytes), 1024), GetParam().lines);
}

// A break ends a line rather than starting another: "\n" gives one empty line, an empty file none.
// A '\r' is dropped only ahead of '\n'. The Shift-JIS case has 0x5C, the ASCII backslash, as the
// second byte of a character, and it must come through as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileReaderBreaks,
    ::testing::Values(
        BreakCase{"Lf", "one\ntwo\n", {"one", "two"}},
        BreakCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        BreakCase{"Mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
        BreakCase{"LastLineWithoutBreak", "one\ntwo", {"one", "two"}},
        BreakCase{"EmptyLines", "one\n\n\r\ntwo\n", {"one", "", "", "two"}},
        BreakCase{"OnlyABreak", "\n", {""}},
        BreakCase{"EmptyFile", "", {}},
        BreakCase{"LoneCrIsText", "a\rb\n", {"a\rb"}},
        BreakCase{"CrAtTheEnd", "a\r", {"a\r"}},
        BreakCase{"ShiftJis", "\x83\x5C\x83\x74\x83\x67\n\x88\xEA\r\n", {"\x83\x5C\x83\x74\x83\x67", "\x88\xEA"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Lines longer than the buffer -------------------------------------------

struct SplitCase {
    const char* name;
    std::string bytes;
    // Counts the terminator, so a piece holds at most bufferSize - 1 bytes.
    int bufferSize;
    Lines lines;
};
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class FileReaderSplit : public FileReaderTest,
                           public ::testing::WithParamInterface<SplitCase> {};

TEST_P(FileReaderSplit, HandsOutTheRestWithTheNextCall) {
    EXPECT_EQ(readAll(write("t.txt", GetParam().bytes), GetParam().bufferSize), GetParam().lines);
}

// With 4 bytes a piece holds 3. "abc\n" fills it exactly, and its break goes with it, so no empty
// line follows. In "abcd\r\n" the cut falls after "abc" and the next call gives "d". "ab" ahead of
// a two-byte character stops at 2 bytes, since a third would split that character.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileReaderSplit,
    ::testing::Values(
        SplitCase{"LongerThanBuffer", "abcdefghij\nk\n", 4, {"abc", "def", "ghi", "j", "k"}},
        SplitCase{"ExactlyBufferLf", "abc\nd\n", 4, {"abc", "d"}},
        SplitCase{"ExactlyBufferCrLf", "abc\r\nd\r\n", 4, {"abc", "d"}},
        SplitCase{"ExactlyBufferAtEnd", "abc", 4, {"abc"}},
        SplitCase{"CrLfAcrossTheCut", "abcd\r\ne\n", 4, {"abc", "d", "e"}},
        SplitCase{"TwoByteCharNotCut", "ab\x88\xEA" "c\n", 4, {"ab", "\x88\xEA" "c"}},
        SplitCase{"TwoByteBufferMoves", "ab\n", 2, {"a", "b"}},
        SplitCase{"LongerThanOneRead", std::string(40000, 'x') + "\ny\n", 1024,
                  [] {
                      // 39 full pieces of 1023 bytes make 39897, which leaves 103 of the 40000 for
                      // the piece that ends the line.
                      Lines lines(39, std::string(1023, 'x'));
                      lines.push_back(std::string(40000 - 39 * 1023, 'x'));
                      lines.push_back("y");
                      return lines;
                  }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Where each piece leaves the file: its line break counts, though it is dropped,
// so that a reader can tell a piece that ended its line from one that did not.
TEST_F(FileReaderTest, TellCountsTheBreaksItDrops) {
    const int handle = reader_.open(write("t.txt", "abcdefg\nk\r\n\nabc\nl").c_str());
    ASSERT_NE(handle, 0);
    EXPECT_EQ(reader_.tell(handle), 0);
    // Positions are byte offsets after each piece. "abc" and "def" end inside a line, at 3 and 6;
    // "g" ends at 7 and its '\n' makes 8; "k" with "\r\n" goes from 8 to 11. The final "l" has no
    // break, so it adds just 1.
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"abc", 3}, {"def", 6}, {"g", 8}, {"k", 11}, {"", 12}, {"abc", 16}, {"l", 17}};
    char buffer[4];
    for (const auto& [piece, position] : expected) {
        ASSERT_EQ(reader_.gets(buffer, sizeof buffer, handle), static_cast<int>(piece.size()));
        EXPECT_EQ(buffer, piece);
        EXPECT_EQ(reader_.tell(handle), position) << "after " << piece;
    }
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), -1);
    EXPECT_EQ(reader_.tell(handle), 17);
    // No second file is open, so the next number is an unknown handle.
    EXPECT_EQ(reader_.tell(handle + 1), -1);
}

// --- End of file ----------------------------------------------------------------

TEST_F(FileReaderTest, EofTurnsOnOnceTheLastLineIsRead) {
    const std::string path = write("t.txt", "one\ntwo\n");
    const int handle = reader_.open(path.c_str());
    ASSERT_NE(handle, 0);
    char buffer[16];
    EXPECT_EQ(reader_.eof(handle), 0);
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), 3);
    // One line is still unread, so the end is not reported yet. After "two" it is, without a
    // further failing read, unlike feof in the C library.
    EXPECT_EQ(reader_.eof(handle), 0);
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), 3);
    EXPECT_STREQ(buffer, "two");
    EXPECT_NE(reader_.eof(handle), 0);
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), -1);
    // A read at the end also empties the buffer, so the previous line can't be taken for a new
    // one.
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), -1);
}

TEST_F(FileReaderTest, EmptyFileIsAtItsEndAtOnce) {
    const int handle = reader_.open(write("empty.txt", "").c_str());
    ASSERT_NE(handle, 0);
    EXPECT_NE(reader_.eof(handle), 0);
}

// --- Opening --------------------------------------------------------------------

TEST_F(FileReaderTest, AcceptsBothSeparators) {
    fs::create_directories(dir_ / "sub");
    write("sub/t.txt", "line\n");
    // On POSIX systems a backslash is an ordinary character in a file name, so the last two paths
    // open there only if the reader converts it.
    for (const std::string& path : {(dir_ / "sub/t.txt").string(), (dir_ / "sub\\t.txt").string(),
                                   dir_.string() + "\\sub\\t.txt"}) {
        const int handle = reader_.open(path.c_str());
        ASSERT_NE(handle, 0) << path;
        char buffer[16];
        EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), 4) << path;
        EXPECT_STREQ(buffer, "line");
        EXPECT_EQ(reader_.close(handle), 0);
    }
}

// 0 is the failure value, which is why the other tests check for a nonzero handle before reading.
// The folder needs a case of its own because some systems let a directory be opened for reading.
TEST_F(FileReaderTest, FailsOnWhatIsNoReadableFile) {
    EXPECT_EQ(reader_.open((dir_ / "missing.txt").string().c_str()), 0);
    EXPECT_EQ(reader_.open(dir_.string().c_str()), 0);
    EXPECT_EQ(reader_.open(""), 0);
    EXPECT_EQ(reader_.open(nullptr), 0);
}

// The first and third handles share a file. The third still starts at "a1" after the first has
// read it, and the first then goes on to "a2", so positions belong to handles and not to paths.
TEST_F(FileReaderTest, OpenFilesHaveDistinctHandlesAndOwnPositions) {
    const std::string a = write("a.txt", "a1\na2\n");
    const std::string b = write("b.txt", "b1\n");
    const int first = reader_.open(a.c_str());
    const int second = reader_.open(b.c_str());
    const int third = reader_.open(a.c_str());
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(third, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    EXPECT_NE(second, third);
    char buffer[16];
    reader_.gets(buffer, sizeof buffer, first);
    reader_.gets(buffer, sizeof buffer, second);
    EXPECT_STREQ(buffer, "b1");
    reader_.gets(buffer, sizeof buffer, third);
    EXPECT_STREQ(buffer, "a1");
    reader_.gets(buffer, sizeof buffer, first);
    EXPECT_STREQ(buffer, "a2");
}

// --- Bad handles and arguments --------------------------------------------------

TEST_F(FileReaderTest, UnknownAndClosedHandlesFailSafely) {
    const int handle = reader_.open(write("t.txt", "x\n").c_str());
    ASSERT_NE(handle, 0);
    ASSERT_EQ(reader_.close(handle), 0);
    char buffer[16] = "keep";
    // The handle just closed comes first, so a second close must give -1.
    for (const int bad : {handle, 0, -1, 12345}) {
        EXPECT_EQ(reader_.gets(buffer, sizeof buffer, bad), -1) << bad;
        // A bad handle counts as being at its end, so a loop that reads until eof stops.
        EXPECT_NE(reader_.eof(bad), 0) << bad;
        EXPECT_EQ(reader_.close(bad), -1) << bad;
    }
}

TEST_F(FileReaderTest, RejectsBuffersWithNoRoom) {
    const int handle = reader_.open(write("t.txt", "abc\n").c_str());
    ASSERT_NE(handle, 0);
    char buffer[4] = "zz";
    // One byte has room for the terminator alone. Returning 0 would look like an empty line, so
    // the call fails, though it still terminates the buffer.
    EXPECT_EQ(reader_.gets(buffer, 1, handle), -1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(reader_.gets(buffer, 0, handle), -1);
    EXPECT_EQ(reader_.gets(nullptr, 4, handle), -1);
    // Nothing was consumed by the refused calls.
    EXPECT_EQ(reader_.gets(buffer, sizeof buffer, handle), 3);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(FileReaderTest, CloseAllClosesEveryFile) {
    const std::string path = write("t.txt", "x\n");
    const int first = reader_.open(path.c_str());
    const int second = reader_.open(path.c_str());
    reader_.closeAll();
    EXPECT_EQ(reader_.close(first), -1);
    EXPECT_EQ(reader_.close(second), -1);
    // The reader stays usable after closeAll; teardown closes this last file.
    EXPECT_NE(reader_.open(path.c_str()), 0);
}

}  // namespace
