/*
 * Runs FileStream on real files in a scratch directory: a handle comes from open, goes through
 * read or write and ends at close. Failure is told by value, 0 from open and -1 from the other
 * integer calls. Content is mostly set up and checked with standard streams, so a mistake made
 * alike in the class's reading and writing cannot hide. The fixture keeps one directory and one
 * set of streams for a test. The last tests turn to folders: making them with their parents, and
 * asking whether they take files.
 */
#include "platform/host/FileStream.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "platform/host/PathName.h"
#include "tests/platform/SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every byte value, so that no byte is taken for a line break or an end.
std::string allBytes() {
    std::string bytes;
    // Counting down puts 0xFF first and 0x00 last: a byte mistaken for EOF would end a read at
    // once, and text handling that stops at a NUL would lose the last byte.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(255 - i));
    return bytes;
}

// Goes around the class under test. A file that cannot be opened gives an empty string, so
// comparing with "" does not tell a missing file from an empty one.
std::string onDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileStreamTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves its test early, and a test may leave files open, so they are closed
    // here while the directory still exists.
    void TearDown() override { streams.closeAll(); }

    void put(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk when
        // put returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The whole file through "rb", in reads of `chunk` bytes; records each count.
    std::string readAll(const std::string& path, int chunk, std::vector<int>* counts = nullptr) {
        const int handle = streams.open(path.c_str(), "rb");
        EXPECT_NE(handle, 0) << path;
        std::string out;
        std::vector<char> buffer(static_cast<std::size_t>(chunk));
        // Bounded, so that a read that kept giving bytes past the end would fail the comparison
        // later and not hang the test.
        for (int guard = 0; guard < 10000; ++guard) {
            const int got = streams.read(buffer.data(), chunk, handle);
            if (counts) counts->push_back(got);
            if (got <= 0) break;
            out.append(buffer.data(), static_cast<std::size_t>(got));
        }
        EXPECT_EQ(streams.close(handle), 0);
        return out;
    }

    sdltest::TempDir dir;
    platform::FileStream streams;
};

TEST_F(FileStreamTest, WrittenBytesAreOnDiskAndReadBackUnchanged) {
    const std::string path = dir.file("f.bin");
    const int handle = streams.open(path.c_str(), "wb");
    ASSERT_NE(handle, 0);
    const std::string bytes = allBytes();
    // The second write must go on where the first stopped: 20 bytes, then 256 - 20 = 236. Writing
    // no bytes is no error and gives 0.
    EXPECT_EQ(streams.write(bytes.data(), 20, handle), 20);
    EXPECT_EQ(streams.write(bytes.data() + 20, static_cast<int>(bytes.size()) - 20, handle), 236);
    EXPECT_EQ(streams.write(bytes.data(), 0, handle), 0);
    ASSERT_EQ(streams.close(handle), 0);
    EXPECT_EQ(onDisk(path), bytes);
    EXPECT_EQ(readAll(path, 7), bytes);
}

// Only on the close: until then the old content is all there is.
TEST_F(FileStreamTest, WritingReplacesWhatWasThereOnTheClose) {
    const std::string path = dir.file("f.bin");
    put(path, "a much longer old content");
    const int handle = streams.open(path.c_str(), "wb");
    ASSERT_NE(handle, 0);
    EXPECT_EQ(streams.write("new", 3, handle), 3);
    EXPECT_EQ(onDisk(path), "a much longer old content");
    ASSERT_EQ(streams.close(handle), 0);
    EXPECT_EQ(onDisk(path), "new");
    // One entry, the file itself: nothing used on the way to the replacement may stay beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A link planted where the file goes is replaced by the file, whatever it
// points to, and what it points to stays as it was: a file elsewhere, a
// folder, a FIFO, nothing. A linked folder on the way is followed.
TEST_F(FileStreamTest, ALinkWhereTheFileGoesIsReplacedAndWhatItPointsToStays) {
    const std::string elsewhere = dir.file("elsewhere.bin");
    put(elsewhere, "someone else's");
    ASSERT_TRUE(fs::create_directory(dir.file("folder")));
    struct Case {
        const char* name;
        std::string pointsTo;
    };
    std::vector<Case> cases{{"to a file", elsewhere}, {"to a folder", dir.file("folder")},
                            {"to nothing", dir.file("nothing.bin")}};
#if !defined(_WIN32)
    // Opening a FIFO for writing waits for a reader, so an open that followed this link would hang
    // here.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    cases.push_back({"to a FIFO", dir.file("pipe")});
#endif
    for (const Case& c : cases) {
        const std::string link = dir.file("link.bin");
        // The round before left a plain file under this name, and create_symlink fails where a
        // name is taken. On the first round there is nothing to remove, which is no error.
        fs::remove(link);
        std::error_code error;
        fs::create_symlink(c.pointsTo, link, error);
        // Windows lets only some users make links.
        if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
        const int handle = streams.open(link.c_str(), "wb");
        ASSERT_NE(handle, 0) << c.name;
        EXPECT_EQ(streams.write("new", 3, handle), 3);
        ASSERT_EQ(streams.close(handle), 0) << c.name;
        EXPECT_FALSE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(onDisk(link), "new") << c.name;
    }
    // Looked at after the last round: the file is unchanged, nothing was put into the folder, and
    // the missing name is still missing.
    EXPECT_EQ(onDisk(elsewhere), "someone else's");
    EXPECT_TRUE(fs::is_empty(dir.file("folder")));
    EXPECT_FALSE(fs::exists(dir.file("nothing.bin")));

    // Into the folder a link leads to: the link stays, the file is in the folder.
    std::error_code error;
    fs::create_directory_symlink(dir.file("folder"), dir.file("linked-folder"), error);
    ASSERT_FALSE(error) << error.message();
    const int handle = streams.open(dir.file("linked-folder/new.rpy").c_str(), "wb");
    ASSERT_NE(handle, 0);
    EXPECT_EQ(streams.write("new", 3, handle), 3);
    ASSERT_EQ(streams.close(handle), 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("linked-folder")));
    EXPECT_EQ(onDisk(dir.file("folder/new.rpy")), "new");
}

TEST_F(FileStreamTest, ReadsComeShortAtTheEndAndThenEmpty) {
    const std::string path = dir.file("f.bin");
    put(path, std::string("\x01\x02\x03\x04\x05\x06", 6));
    std::vector<int> counts;
    EXPECT_EQ(readAll(path, 4, &counts), std::string("\x01\x02\x03\x04\x05\x06", 6));
    // Six bytes in fours: a full read, the 2 that are left, then 0 for the end. A short count is
    // no error.
    EXPECT_EQ(counts, (std::vector<int>{4, 2, 0}));

    put(path, "");
    counts.clear();
    EXPECT_EQ(readAll(path, 20, &counts), "");
    EXPECT_EQ(counts, (std::vector<int>{0}));
}

TEST_F(FileStreamTest, AcceptsBothSeparatorsEitherWay) {
    ASSERT_TRUE(fs::create_directory(dir.file("replay")));
    const std::string slashes = dir.file("replay/f.bin");
    const std::string backslashes = dir.path() + "\\replay\\f.bin";
    const std::string mixed = dir.path() + "/replay\\f.bin";
    // Each round writes the spelling it used as the content, so what an earlier round left in the
    // same file cannot pass for this one's. All three spellings name replay/f.bin.
    for (const auto& [writeAs, readAs] : {std::pair{backslashes, slashes}, std::pair{slashes, backslashes},
                                          std::pair{mixed, backslashes}}) {
        const int handle = streams.open(writeAs.c_str(), "wb");
        ASSERT_NE(handle, 0) << writeAs;
        EXPECT_EQ(streams.write(writeAs.data(), static_cast<int>(writeAs.size()), handle),
                  static_cast<int>(writeAs.size()));
        ASSERT_EQ(streams.close(handle), 0);
        EXPECT_EQ(onDisk(slashes), writeAs) << "written as " << writeAs;
        EXPECT_EQ(readAll(readAs, 64), writeAs) << "read as " << readAs;
    }
#if !defined(_WIN32)
    // Where a backslash is no separator, no name may keep one.
    EXPECT_FALSE(fs::exists(backslashes)) << "a backslash was kept in a file name";
#endif
}

TEST_F(FileStreamTest, AMissingDirectoryIsNeverMade) {
    const std::string path = dir.file("replay/new.rpy");
    EXPECT_EQ(streams.open(path.c_str(), "wb"), 0);
    // Taken literally on POSIX, these backslashes would name a file beside the scratch directory,
    // in a folder that exists, and the open would succeed.
    EXPECT_EQ(streams.open((dir.path() + "\\replay\\new.rpy").c_str(), "wb"), 0);
    EXPECT_FALSE(fs::exists(dir.file("replay")));
}

struct OpenFailure {
    const char* name;
    std::string path;  // below the scratch directory; "" for no name at all
    const char* mode;
};
void PrintTo(const OpenFailure& c, std::ostream* out) { *out << c.name; }

class FileStreamOpenFails : public FileStreamTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(FileStreamOpenFails, WithHandleZero) {
    put(dir.file("there.bin"), "x");
    ASSERT_TRUE(fs::create_directory(dir.file("sub")));
    const OpenFailure& c = GetParam();
    const std::string path = c.path.empty() ? std::string() : dir.file(c.path);
    EXPECT_EQ(streams.open(path.c_str(), c.mode), 0);
    // A mode such as "w+b" handed on to the C library would cut the file to nothing even if the
    // call then gave 0, so the content is checked too.
    EXPECT_EQ(onDisk(dir.file("there.bin")), "x") << "the file was touched";
}

// The first four fail by their path with a mode that is accepted elsewhere, the last four by their
// mode on a file that exists, so each case has one cause. Reading a directory is worth its own
// case: on Linux the C library opens one with "rb" and fails at the first read.
INSTANTIATE_TEST_SUITE_P(Cases, FileStreamOpenFails,
                         ::testing::Values(OpenFailure{"MissingFile", "missing.bin", "rb"},
                                           OpenFailure{"DirectoryForReading", "sub", "rb"},
                                           OpenFailure{"DirectoryForWriting", "sub", "wb"},
                                           OpenFailure{"EmptyName", "", "rb"},
                                           OpenFailure{"TextMode", "there.bin", "r"},
                                           OpenFailure{"Appending", "there.bin", "ab"},
                                           OpenFailure{"ReadWrite", "there.bin", "w+b"},
                                           OpenFailure{"NoMode", "there.bin", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileStreamTest, NullArgumentsFail) {
    EXPECT_EQ(streams.open(nullptr, "rb"), 0);
    put(dir.file("there.bin"), "x");
    EXPECT_EQ(streams.open(dir.file("there.bin").c_str(), nullptr), 0);
}

TEST_F(FileStreamTest, EachHandleGoesOneWayAndBadHandlesFail) {
    const std::string path = dir.file("f.bin");
    const int out = streams.open(path.c_str(), "wb");
    ASSERT_NE(out, 0);
    char buffer[4] = {};
    EXPECT_EQ(streams.read(buffer, 4, out), -1);
    // A negative count or a null buffer must neither write anything nor spoil the handle: the good
    // write after them still works, and the file ends up as just "ab".
    EXPECT_EQ(streams.write("ab", -1, out), -1);
    EXPECT_EQ(streams.write(nullptr, 2, out), -1);
    EXPECT_EQ(streams.write("ab", 2, out), 2);
    ASSERT_EQ(streams.close(out), 0);

    const int in = streams.open(path.c_str(), "rb");
    ASSERT_NE(in, 0);
    EXPECT_NE(in, out) << "a closed handle came back at once";
    EXPECT_EQ(streams.write("cd", 2, in), -1);
    EXPECT_EQ(streams.read(buffer, -1, in), -1);
    EXPECT_EQ(streams.read(buffer, 4, in), 2);
    ASSERT_EQ(streams.close(in), 0);
    EXPECT_EQ(onDisk(path), "ab");

    // Two closed handles, the 0 that a failed open gives, a negative number and one not handed out
    // here. Closing a handle a second time is thus reported as well.
    for (const int bad : {out, in, 0, -1, 12345}) {
        EXPECT_EQ(streams.read(buffer, 4, bad), -1) << bad;
        EXPECT_EQ(streams.write("x", 1, bad), -1) << bad;
        EXPECT_EQ(streams.close(bad), -1) << bad;
    }
}

TEST_F(FileStreamTest, OpenFilesKeepTheirOwnPositions) {
    const std::string path = dir.file("f.bin");
    put(path, "abcdef");
    const int first = streams.open(path.c_str(), "rb");
    const int second = streams.open(path.c_str(), "rb");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);
    // Zeroed and one byte longer than the longest read, so the strings compared below end in a
    // NUL.
    char a[4] = {}, b[4] = {};
    EXPECT_EQ(streams.read(a, 3, first), 3);
    EXPECT_EQ(streams.read(b, 2, second), 2);
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "ab");
    // The second handle has read 2 bytes meanwhile; the first still goes on at offset 3 and gets
    // "def".
    EXPECT_EQ(streams.read(a, 3, first), 3);
    EXPECT_STREQ(a, "def");
}

}  // namespace

namespace {

bool folderIsEmpty(const std::string& path) { return fs::is_empty(path); }

}  // namespace

// The user's replay folder, made with its parents the first time.
TEST_F(FileStreamTest, MakeFolderMakesEveryMissingParentAndKeepsWhatIsThere) {
    // Both separators, and one at the end: the path stands for a, a/b and a/b/c, and none of the
    // three is there yet.
    const std::string deep = dir.path() + "/a\\b/c/";
    EXPECT_EQ(streams.makeFolder(deep.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
    put(dir.file("a/b/c/kept.rpy"), "kept");
    EXPECT_EQ(streams.makeFolder(deep.c_str()), 0) << "a folder that is there is made already";
    EXPECT_EQ(onDisk(dir.file("a/b/c/kept.rpy")), "kept");
}

TEST_F(FileStreamTest, MakeFolderSaysWhichAndWhyWhenAFileIsInTheWay) {
    put(dir.file("there.bin"), "x");
    const std::string blocked = platform::hostPath(dir.file("there.bin/replay"));
    EXPECT_EQ(streams.makeFolder(blocked.c_str()), -1);
    EXPECT_EQ(streams.error().rfind(blocked + ": cannot make the folder: ", 0), 0u) << streams.error();
    // 26 is the length of ": cannot make the folder: ", so a longer message has a reason after it.
    EXPECT_GT(streams.error().size(), blocked.size() + 26) << "no reason given";
    EXPECT_EQ(onDisk(dir.file("there.bin")), "x");
    EXPECT_EQ(streams.makeFolder(""), -1);
    EXPECT_EQ(streams.makeFolder(nullptr), -1);
}

// Asked by making a file there: the answer is what a write would meet, and
// nothing is left behind.
TEST_F(FileStreamTest, TakesFilesOnlyInAFolderThatIsThereAndLeavesItAsItWas) {
    put(dir.file("there.bin"), "x");
    ASSERT_TRUE(fs::create_directory(dir.file("replay")));
    EXPECT_TRUE(streams.takesFiles(dir.file("replay").c_str()));
    EXPECT_TRUE(streams.takesFiles((dir.path() + "\\replay\\").c_str()));
    EXPECT_TRUE(folderIsEmpty(dir.file("replay"))) << "the check left a file";
    EXPECT_FALSE(streams.takesFiles(dir.file("missing").c_str()));
    EXPECT_FALSE(streams.takesFiles(dir.file("there.bin").c_str()));
    EXPECT_FALSE(streams.takesFiles(""));
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

#if !defined(_WIN32)
// Windows' read-only mark on a folder does not keep files out of it.
TEST_F(FileStreamTest, AFolderWithoutWritePermissionTakesNoFiles) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    const std::string locked = dir.file("locked");
    ASSERT_TRUE(fs::create_directory(locked));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(streams.takesFiles(locked.c_str()));
    // The same folder takes files once writing is allowed again, so the refusal came from the
    // permission alone.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(streams.takesFiles(locked.c_str()));
}
#endif
