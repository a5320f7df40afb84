/*
 * Tests how tx::Input records, saves, loads and plays back a round, with a platform double
 * standing in for files, mouse, keyboard, generator and window. A typical test sets the live state
 * on the double, calls update() once per frame, saves, and then checks the stored bytes or feeds
 * them to an Input that plays one frame per update. Expected bytes are built by hand, so the file
 * layout is checked apart from the code that writes it. The order of calls matters:
 * startRecording() comes before the updates to keep, saveReplay() ends the recording, and
 * loadReplay() replaces the frames and starts a playback even when it fails. The frame counter
 * that these calls leave behind decides how long new mouse presses are held back, which several of
 * the tables measure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

using tx::ReplayFrame;

// Must stay equal to the tx::baseDir set in SetUp followed by replay\, since the saves are
// expected under exactly these names. If one changes without the other, the lookups in the
// double's files find nothing.
const std::string replayDir = "C:\\game\\replay\\";
const std::string newFile = replayDir + "new.rpy";

// Little-endian bytes of 32-bit words, written out by hand.
std::string bytesOf(const std::vector<std::uint32_t>& words) {
    std::string out;
    // The lowest byte goes out first whatever the byte order of the host, so 0x01020304 becomes 04
    // 03 02 01.
    for (std::uint32_t w : words)
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((w >> shift) & 0xFF));
    return out;
}

// The expected layout, written independently of encodeFrame: left in bit 0, right in bit 1, x from
// bit 2 and y from bit 12. For (3, 4) with left down that is 0x4000 + 12 + 1 = 0x400D. It does not
// mask x or y, so it is only good for x up to 1023 and y up to 1048575.
std::uint32_t word(int x, int y, bool right, bool left) {
    return (static_cast<std::uint32_t>(y) << 12) | (static_cast<std::uint32_t>(x) << 2) | (right ? 2u : 0u) |
           (left ? 1u : 0u);
}

// Gives frames a text form, so that a failed comparison prints both of them readably, as in
// (799,599,R-).
std::string show(const ReplayFrame& f) {
    return "(" + std::to_string(f.x) + "," + std::to_string(f.y) + (f.right ? ",R" : ",-") + (f.left ? "L)" : "-)");
}

// The members are built in the order written and destroyed in reverse, so the platform double is
// in place for the whole life of the Input. A derived fixture that overrides SetUp has to call
// this one first, or the base directory and the mouse position are not set.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        tx::baseDir = "C:\\game\\";
        fake->mouseX = 100;
        fake->mouseY = 100;
    }

    // Changes bit 1 for left and leaves the other button's bit alone, so the two setters can be
    // combined in either order. setRight does the same with bit 2.
    void setLeft(bool down) { fake->mouseButtons = down ? (fake->mouseButtons | 1) : (fake->mouseButtons & ~1); }
    void setRight(bool down) { fake->mouseButtons = down ? (fake->mouseButtons | 2) : (fake->mouseButtons & ~2); }

    // A replay file of the header (seed, level, score, chain, reserved) and frames.
    void putReplay(const std::string& path, const std::vector<std::uint32_t>& header,
                   const std::vector<std::uint32_t>& frames) {
        // Writes straight into the double's files, so a load can be tested without a save before
        // it. The header is given in file order, where score comes before chain; saveReplay takes
        // chain before score.
        fake->binaryFiles[path] = bytesOf(header) + bytesOf(frames);
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    tx::Input in;
};

// ---- The frame word ----

using ReplayFrameWord = ReplayTest;

TEST_F(ReplayFrameWord, KnownWordBothWays) {
    // 599 * 4096 = 2453504, 799 * 4 = 3196 and 2 for the right button add up to 2456702. The
    // largest values with both buttons down fill all 32 bits, which shows that the word has no
    // spare bit.
    EXPECT_EQ(in.encodeFrame({799, 599, true, false}), 2456702u);
    EXPECT_EQ(show(in.decodeFrame(2456702u)), "(799,599,R-)");
    EXPECT_EQ(in.encodeFrame({0, 0, false, true}), 1u);
    EXPECT_EQ(in.encodeFrame({1023, 1048575, true, true}), 0xFFFFFFFFu);
    EXPECT_EQ(show(in.decodeFrame(0xFFFFFFFFu)), "(1023,1048575,RL)");
}

TEST_F(ReplayFrameWord, EveryPositionInRangeSurvives) {
    std::vector<int> ys;
    // Every x is tried, but y only in steps of 4099, which gives 256 values instead of more than a
    // million. The values added below cover the ends of the range and places where a higher bit of
    // y comes into use.
    for (int y = 0; y <= 1048575; y += 4099) ys.push_back(y);
    ys.insert(ys.end(), {1, 599, 600, 1023, 1024, 4096, 524288, 1048574, 1048575});
    int failures = 0;
    for (int y : ys)
        for (int x = 0; x <= 1023; ++x) {
            // The buttons are derived from the position, so that all four combinations turn up
            // among the frames and a button bit leaking into x or y would show.
            const ReplayFrame f{x, y, (x & 1) != 0, ((x + y) & 2) != 0};
            const ReplayFrame back = in.decodeFrame(in.encodeFrame(f));
            const bool same = back.x == f.x && back.y == f.y && back.right == f.right && back.left == f.left;
            // The count rises for each mismatch, but only the first five are printed, so a broken
            // encoding does not flood the output. The check after the loops reports the total.
            if (!same && failures++ < 5) ADD_FAILURE() << show(f) << " came back as " << show(back);
        }
    EXPECT_EQ(failures, 0);
}

// A frame that does not fit the word, and what it decodes to. The word is not clamped or refused:
// surplus bits of x land in y, and surplus bits of y fall off the top.
struct OutOfRange {
    const char* name;
    ReplayFrame frame;
    ReplayFrame decoded;
};
void PrintTo(const OutOfRange& c, std::ostream* os) { *os << c.name; }

class ReplayFrameOutOfRange : public ReplayTest, public ::testing::WithParamInterface<OutOfRange> {};

// The parts are joined with OR, not added. For x = 1024, x << 2 is 4096, the lowest bit of y, so y
// = 300 becomes 301 and x becomes 0. For x = -1 all the upper bits are set, so y = 300 is swamped
// and reads 1048575. A y of 1048576 is shifted out of the 32 bits and leaves 0.
TEST_P(ReplayFrameOutOfRange, SpillsIntoY) {
    const ReplayFrame back = in.decodeFrame(in.encodeFrame(GetParam().frame));
    EXPECT_EQ(show(back), show(GetParam().decoded));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayFrameOutOfRange,
    ::testing::Values(OutOfRange{"XMinusOne", {-1, 300, false, true}, {1023, 1048575, false, true}},
                      OutOfRange{"XMinus5", {-5, 0, true, false}, {1019, 1048575, true, false}},
                      OutOfRange{"X1024", {1024, 300, false, false}, {0, 301, false, false}},
                      OutOfRange{"X2047", {2047, 6, false, false}, {1023, 7, false, false}},
                      OutOfRange{"Y1048576", {5, 1048576, false, true}, {5, 0, false, true}},
                      OutOfRange{"YMinusOne", {5, -1, false, false}, {5, 1048575, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Loading ----

using ReplayLoad = ReplayTest;

TEST_F(ReplayLoad, PrintsTheHeaderSeedsTheGeneratorAndTitlesTheWindow) {
    // seed, level, score, chain, reserved: every byte different, one negative.
    putReplay("rec/a.rpy", {0x80000001u, 0x01020304u, 0x00000A0Bu, 7u, 0xDEADBEEFu}, {});
    // The seed 0x80000001 is printed as the signed number -2147483647 but reaches the generator
    // with the same bits as an unsigned one. The file holds score before chain, while the printed
    // lines give chain before score, so mixing up the two fields would show here.
    EXPECT_EQ(in.loadReplay("rec/a.rpy"), 0);
    EXPECT_EQ(fake->count("FileStream_open(rec/a.rpy,rb)"), 1) << "the path is opened as passed";
    EXPECT_EQ(out.lines, (std::vector<std::string>{"seed:-2147483647", "level:16909060", "chain:7", "score:2571"}));
    EXPECT_EQ(fake->seeds, (std::vector<unsigned>{0x80000001u}));
    EXPECT_EQ(fake->windowTitle, "score:2571 chain:7 level:16909060");
    EXPECT_EQ(in.replayHeader[4], static_cast<std::int32_t>(0xDEADBEEFu));
    EXPECT_EQ(fake->count("FileStream_close("), 1);
    // The seed goes to the generator before the title is set.
    EXPECT_LT(fake->indexOf("SRand("), fake->indexOf("SetMainWindowText("));
}

struct Length {
    const char* name;
    int extraBytes;  // after the header
    int frames;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes. The other PrintTo functions here serve the same end.
void PrintTo(const Length& c, std::ostream* os) { *os << c.name; }

class ReplayLoadLength : public ReplayTest, public ::testing::WithParamInterface<Length> {};

// Bytes after the last whole word are dropped. With 14 extra bytes there are three words and two
// left over, so three updates play and the fourth returns 0.
TEST_P(ReplayLoadLength, PlaysEveryWholeWordThenEnds) {
    std::string file = bytesOf({1, 2, 3, 4, 0});
    for (int i = 0; i < GetParam().extraBytes / 4; ++i) file += bytesOf({word(10 + i, 20 + i, i % 2 == 1, true)});
    file += std::string(static_cast<std::size_t>(GetParam().extraBytes % 4), '\x7F');
    fake->binaryFiles["r.rpy"] = file;
    ASSERT_EQ(in.loadReplay("r.rpy"), 0);
    EXPECT_EQ(in.frames.size(), static_cast<std::size_t>(GetParam().frames));

    // Differs from every recorded x, which lie between 10 and 59, so a position read from the live
    // mouse by mistake would be noticed.
    fake->mouseX = 500;  // the live mouse plays no part
    for (int i = 0; i < GetParam().frames; ++i) {
        ASSERT_EQ(in.update(), 1) << "played update " << i + 1;
        EXPECT_EQ(in.mouseX(), 10 + i);
        EXPECT_EQ(in.mouseY(), 20 + i);
        EXPECT_EQ(in.mouseRight().down, i % 2 == 1);
        EXPECT_TRUE(in.mouseLeft().down);
    }
    // Running out takes an update of its own: this one returns 0 and clears playing, and only the
    // one after it reads the live mouse again. A caller that stops on 0 therefore runs no game
    // step on a frame that is not in the file.
    EXPECT_EQ(in.update(), 0);
    EXPECT_FALSE(in.playing);
    EXPECT_EQ(in.update(), 1);
    EXPECT_EQ(in.mouseX(), 500) << "live again";
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayLoadLength,
                         ::testing::Values(Length{"HeaderOnly", 0, 0}, Length{"HeaderAndTwoBytes", 2, 0},
                                           Length{"OneWord", 4, 1}, Length{"OneWordAndOneByte", 5, 1},
                                           Length{"ThreeWordsAndTwoBytes", 14, 3},
                                           Length{"ThreeWordsAndThreeBytes", 15, 3}, Length{"FiftyWords", 200, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends inside its header, with the five fields expected from it. A field that is cut
// short keeps the bytes it got as its low bytes: 01 02 03 reads as 0x030201, and the fields after
// it are 0.
struct Short {
    const char* name;
    std::string bytes;
    std::vector<std::int32_t> header;
};
void PrintTo(const Short& c, std::ostream* os) { *os << c.name; }

class ReplayLoadShort : public ReplayTest, public ::testing::WithParamInterface<Short> {};

TEST_P(ReplayLoadShort, MissingHeaderReadsAsZeroNothingPlays) {
    // Without this the zeros could simply be what a new Input holds; now they prove that loading
    // clears the fields the file does not reach.
    for (std::int32_t& field : in.replayHeader) field = 99;  // left from an earlier replay
    fake->binaryFiles["s.rpy"] = GetParam().bytes;
    EXPECT_EQ(in.loadReplay("s.rpy"), 0);
    EXPECT_EQ(std::vector<std::int32_t>(in.replayHeader, in.replayHeader + 5), GetParam().header);
    EXPECT_EQ(out.lines.size(), 4u);
    EXPECT_EQ(fake->seeds, (std::vector<unsigned>{static_cast<unsigned>(GetParam().header[0])}));
    EXPECT_TRUE(in.frames.empty());
    EXPECT_EQ(in.update(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayLoadShort,
    ::testing::Values(Short{"Empty", "", {0, 0, 0, 0, 0}}, Short{"ThreeBytes", "\x01\x02\x03", {0x030201, 0, 0, 0, 0}},
                      Short{"SixBytes", std::string("\x05\0\0\0\x06\x01", 6), {5, 0x0106, 0, 0, 0}},
                      Short{"NineteenBytes", bytesOf({1, 2, 3, 4}) + "\x05\x06\x07", {1, 2, 3, 4, 0x070605}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayLoad, AMissingFileGivesMinusOneAndTheNextUpdateEndsThePlayback) {
    // Leftovers of an earlier round, so the test shows that a failed open still drops the old
    // frames and sets the counter to 0. Playback is switched on all the same, so a caller that
    // ignores the -1 gets 0 from its next update and live input after that, rather than the old
    // frames.
    in.frames = {1, 2, 3};
    in.frameCounter = 2;
    EXPECT_EQ(in.loadReplay("C:\\nowhere\\x.rpy"), -1);
    EXPECT_TRUE(in.playing);
    EXPECT_TRUE(in.frames.empty());
    EXPECT_EQ(in.frameCounter, 0u);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_TRUE(fake->seeds.empty());
    EXPECT_EQ(fake->count("SetMainWindowText("), 0);
    EXPECT_EQ(in.update(), 0);
    EXPECT_FALSE(in.playing);
    EXPECT_EQ(in.update(), 1);
}

// Larger than 24 hours of frames: refused as unopenable, its header the only
// bytes read (it may say the frames carry keys, which are allowed more).
TEST_F(ReplayLoad, AFileLargerThanAnyRecordingIsNotRead) {
    // One word over the limit. The limit of 17280020 bytes is the 20-byte header and 4320000
    // words, which is 50 frames a second for 24 hours. The fifth header word is 0 here, so the
    // file does not claim to carry keys and gets no larger allowance.
    fake->binaryFiles["huge.rpy"] = std::string(tx::Input::LONGEST_REPLAY_BYTES + 4, '\0');
    EXPECT_EQ(in.loadReplay("huge.rpy"), -1);
    EXPECT_EQ(fake->count("FileStream_read("), 1);
    EXPECT_EQ(fake->count("FileStream_read(20,"), 1);
    EXPECT_EQ(fake->count("FileStream_close("), 1);
    EXPECT_TRUE(in.frames.empty());
    EXPECT_EQ(in.update(), 0);
}

// A file whose size the system hides (a /proc file says 0) is read as far
// as a recording goes, and no further: one that ends before is played, one
// that reads on is refused, and one without end costs no more.
TEST_F(ReplayLoad, AFileThatHidesItsSizeIsReadNoFurtherThanTheLongestRecording) {
    fake->binaryFiles["short.rpy"] = bytesOf({7, 0, 0, 0, 0, 0x21, 0x22});
    fake->hiddenSizes.insert("short.rpy");
    ASSERT_EQ(in.loadReplay("short.rpy"), 0);
    EXPECT_EQ(in.frames, (std::vector<std::uint32_t>{0x21, 0x22}));

    // Bounds the cost of a file without end: 17280020 / 4096 gives 4218 full blocks, and two more
    // reads are allowed for the header and the remainder, 4220 in all.
    const std::size_t readsAtMost = tx::Input::LONGEST_REPLAY_BYTES / 4096 + 2;
    fake->binaryFiles["long.rpy"] = std::string(tx::Input::LONGEST_REPLAY_BYTES + 1, '\0');
    fake->hiddenSizes.insert("long.rpy");
    fake->endlessFiles["endless.rpy"] = "\x01\x02\x03\x04";
    for (const char* path : {"long.rpy", "endless.rpy"}) {
        // Clears the calls of the previous path, so that the reads and the single close are
        // counted for each file by itself.
        fake->clearRecords();
        EXPECT_EQ(in.loadReplay(path), -1) << path;
        EXPECT_TRUE(in.frames.empty()) << path;
        EXPECT_LE(static_cast<std::size_t>(fake->count("FileStream_read(")), readsAtMost) << path;
        EXPECT_EQ(fake->count("FileStream_close("), 1) << path;
    }
    std::string bytes, problem;
    EXPECT_FALSE(tx::Input::readReplay("endless.rpy", bytes, problem));
    EXPECT_EQ(problem, "endless.rpy: larger than any recording: it reads on past the 17280020 bytes of 24 hours");
}

// ---- Saving ----

using ReplaySave = ReplayTest;

TEST_F(ReplaySave, WritesTheHeaderInFileOrderAndEachFrameLittleEndian) {
    fake->directories.insert(replayDir);
    // saveReplay has no argument for this field, so what stands in the header is what must come
    // out in the last header word.
    in.replayHeader[4] = 0x11223344;  // reserved: written as it stands
    in.startRecording();
    fake->mouseX = 799;
    fake->mouseY = 599;
    setRight(true);
    in.update();
    fake->mouseX = 3;
    fake->mouseY = 4;
    setRight(false);
    setLeft(true);
    in.update();
    // seed, level, chain, score
    in.saveReplay("copy.rpy", -2, 0x0A0B0C0D, 3, 0x7F000001, false);
    // The length of 28 is given because the bytes include zeros, at which a plain literal would
    // end. It is 20 for the header and 4 for each of the two frames. 2456702 is 0x00257C7E, hence
    // 7E 7C 25 00.
    const std::string expected = std::string("\xFE\xFF\xFF\xFF"   // seed -2
                                             "\x0D\x0C\x0B\x0A"   // level
                                             "\x01\x00\x00\x7F"   // score
                                             "\x03\x00\x00\x00"   // chain
                                             "\x44\x33\x22\x11"   // reserved
                                             "\x7E\x7C\x25\x00"   // (799, 599) right: 2456702
                                             "\x0D\x40\x00\x00",  // (3, 4) left
                                             28);
    ASSERT_EQ(fake->binaryFiles.count(newFile), 1u);
    const std::string& written = fake->binaryFiles[newFile];
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(written[i]), static_cast<unsigned char>(expected[i])) << "byte " << i;
    EXPECT_EQ(fake->binaryFiles.size(), 1u) << "no copy without writeCopy";
}

TEST_F(ReplaySave, WithWriteCopyTwoIdenticalFilesAndTheRecordingStops) {
    fake->directories.insert(replayDir);
    in.startRecording();
    for (int i = 0; i < 300; ++i) {  // more frames than one write block
        fake->mouseX = i;
        in.update();
    }
    // Saving drops the frames but must leave the counter as it is; the late recording tests below
    // rely on the value that stays behind.
    const std::uint32_t counter = in.frameCounter;
    in.saveReplay("demo one.rpy", 1, 2, 3, 4, true);
    ASSERT_EQ(fake->binaryFiles.count(newFile), 1u);
    ASSERT_EQ(fake->binaryFiles.count(replayDir + "demo one.rpy"), 1u);
    EXPECT_EQ(fake->binaryFiles[newFile].size(), 20u + 4u * 300u);
    EXPECT_EQ(fake->binaryFiles[newFile], fake->binaryFiles[replayDir + "demo one.rpy"]);
    // The call passes seed 1, level 2, chain 3 and score 4, and the file has score before chain,
    // hence 1, 2, 4, 3.
    EXPECT_EQ(fake->binaryFiles[newFile].substr(0, 16), bytesOf({1, 2, 4, 3}));
    EXPECT_EQ(fake->binaryFiles[newFile].substr(20 + 4 * 299), bytesOf({word(299, 100, false, false)}));
    EXPECT_FALSE(in.recording);
    EXPECT_TRUE(in.frames.empty());
    EXPECT_EQ(in.frameCounter, counter);
    EXPECT_EQ(fake->count("FileStream_close("), 2);
    in.update();
    EXPECT_TRUE(in.frames.empty()) << "the recording went on";
}

// Saving has effects even when nothing is being recorded: the header takes the new values, with
// chain 30 and score 40 stored as 40, 30, and the frames are emptied. Only the file work is left
// out, and the reserved field and the counter stay.
TEST_F(ReplaySave, NotRecordingWritesNothingButTakesTheValuesAndDropsTheFrames) {
    fake->directories.insert(replayDir);
    in.frames = {5, 6};
    in.frameCounter = 9;
    in.replayHeader[4] = 42;
    in.saveReplay("copy.rpy", 10, 20, 30, 40, true);
    EXPECT_EQ(fake->count("FileStream_"), 0);
    EXPECT_TRUE(fake->binaryFiles.empty());
    EXPECT_EQ(std::vector<std::int32_t>(in.replayHeader, in.replayHeader + 5),
              (std::vector<std::int32_t>{10, 20, 40, 30, 42}));
    EXPECT_TRUE(in.frames.empty());
    EXPECT_EQ(in.frameCounter, 9u);
}

// A playback fills the same frames vector that a recording does, so having frames is not reason
// enough to write. Otherwise quitting during a playback would replace new.rpy with a copy of the
// file being played.
TEST_F(ReplaySave, ALoadedReplayIsNotSavedAgain) {
    fake->directories.insert(replayDir);
    putReplay("r.rpy", {1, 2, 3, 4, 0}, {word(1, 1, false, false), word(2, 2, false, false)});
    ASSERT_EQ(in.loadReplay("r.rpy"), 0);
    in.update();
    in.saveReplay("copy.rpy", 1, 2, 3, 4, true);
    EXPECT_EQ(fake->binaryFiles.count(newFile), 0u);
    EXPECT_TRUE(in.frames.empty());
}

TEST_F(ReplaySave, AMissingReplayDirectoryIsSkippedSilently) {
    in.startRecording();
    in.update();
    in.saveReplay("copy.rpy", 1, 2, 3, 4, true);
    // Both names are tried even though the first fails, so a failure with new.rpy does not cost
    // the user the named copy.
    EXPECT_EQ(fake->callsStartingWith("FileStream_"),
              (std::vector<std::string>{"FileStream_open(" + newFile + ",wb)",
                                        "FileStream_open(" + replayDir + "copy.rpy,wb)"}));
    EXPECT_TRUE(fake->binaryFiles.empty());
    EXPECT_TRUE(out.lines.empty());
    EXPECT_FALSE(in.recording);
    EXPECT_TRUE(in.frames.empty());
    // Silent, but the caller may ask.
    EXPECT_EQ(in.unsaved, (std::vector<std::string>{newFile + ": cannot write: No such file or directory",
                                                    replayDir + "copy.rpy: cannot write: No such file or directory"}));
}

// The disk fills in the middle of new.rpy: nothing more is written to it,
// the earlier files of both names stay as they were, and each says why.
TEST_F(ReplaySave, AFullDiskLeavesTheEarlierFilesAndSaysWhichWereNotSaved) {
    fake->directories.insert(replayDir);
    fake->binaryFiles[newFile] = "an earlier recording";
    fake->binaryFiles[replayDir + "copy.rpy"] = "another one";
    in.startRecording();
    for (int i = 0; i < 600; ++i) in.update();
    // The header and the first block take 20 + 256 * 4 = 1044 bytes and fit; the second block
    // would bring it to 2068 and does not. With 600 frames the failure falls in the middle of the
    // file, not at its start or end.
    fake->diskRoom = 1500;
    in.saveReplay("copy.rpy", 1, 2, 3, 4, true);
    EXPECT_EQ(fake->binaryFiles[newFile], "an earlier recording");
    EXPECT_EQ(fake->binaryFiles[replayDir + "copy.rpy"], "another one");
    EXPECT_EQ(in.unsaved, (std::vector<std::string>{newFile + ": cannot write: No space left on device",
                                                    replayDir + "copy.rpy: cannot write: No space left on device"}));
    // The header and one block of 256 frames went through, the second block not.
    EXPECT_EQ(fake->count("FileStream_write("), 3 + 1);
    EXPECT_FALSE(in.recording);
    EXPECT_TRUE(in.frames.empty());
    EXPECT_TRUE(out.lines.empty());

    // Room again: the next save writes both and says nothing is missing.
    fake->diskRoom = SIZE_MAX;
    in.startRecording();
    in.update();
    in.saveReplay("copy.rpy", 1, 2, 3, 4, true);
    // The list describes the latest save alone, so the two entries of the failed save must be gone
    // by now.
    EXPECT_TRUE(in.unsaved.empty());
    EXPECT_EQ(fake->binaryFiles[newFile].size(), 24u);
}

// Where a save goes once the user has a folder of their own: beside the
// program while its replay\ takes files (a build folder, the Windows zip),
// the user's folder, made first, when that replay\ is missing or may not be
// written (an installed copy).
TEST_F(ReplaySave, TheUsersFolderTakesTheFilesOnlyWhenReplayBesideTheProgramCannot) {
    const std::string mine = "/home/player/.local/share/tx/replay/";
    // The first four flags set up the folders, and the rest is what the save must leave behind.
    // When the user's folder cannot be made, unsaved has one entry for the folder instead of one
    // for each file, and elsewhere still names the folder that was tried.
    struct Case {
        const char* what;
        bool beside, besideReadOnly, unmakeable, userHasFolder;
        std::vector<std::string> files;
        std::string elsewhere;
        std::vector<std::string> unsaved;
    };
    const std::vector<Case> cases = {
        {"replay beside, writable", true, false, false, true, {replayDir + "copy.rpy", newFile}, "", {}},
        {"no replay beside", false, false, false, true, {mine + "copy.rpy", mine + "new.rpy"}, mine, {}},
        {"replay beside, read-only", true, true, false, true, {mine + "copy.rpy", mine + "new.rpy"}, mine, {}},
        {"neither", false, false, true, true, {}, mine, {mine + ": cannot make the folder: Permission denied"}},
        {"no replay beside, no user folder", false, false, false, false, {}, "",
         {newFile + ": cannot write: No such file or directory",
          replayDir + "copy.rpy: cannot write: No such file or directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same Input serves all the cases, so everything set on the double is put back first.
        // It also makes the last case worth having: savedElsewhere, set by the case before, must
        // be empty again.
        fake->clearRecords();
        fake->binaryFiles.clear();
        fake->directories.clear();
        fake->readOnlyDirectories.clear();
        fake->unmakeableFolders.clear();
        if (c.beside) fake->directories.insert(replayDir);
        if (c.besideReadOnly) fake->readOnlyDirectories.insert(replayDir);
        if (c.unmakeable) fake->unmakeableFolders.insert(mine);
        fake->userDataRoot = c.userHasFolder ? "/home/player/.local/share/" : "";
        in.userFolder = "tx";
        in.startRecording();
        in.update();
        in.saveReplay("copy.rpy", 1, 2, 3, 4, true);
        std::vector<std::string> files;
        for (const auto& [path, bytes] : fake->binaryFiles) {
            files.push_back(path);
            EXPECT_EQ(bytes.size(), 24u) << path;
        }
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(in.savedElsewhere, c.elsewhere);
        EXPECT_EQ(in.unsaved, c.unsaved);
        EXPECT_EQ(fake->count("MakeFolder("), c.elsewhere.empty() ? 0 : 1);
        EXPECT_FALSE(in.recording);
        EXPECT_TRUE(out.lines.empty());
    }
}

// ---- A whole round: record, save, play back ----

// Pointer, then down and released of left and right; the press edges apart.
std::string heldState(const tx::Input& i) {
    return std::to_string(i.mouseX()) + "," + std::to_string(i.mouseY()) + " L" + std::to_string(i.mouseLeft().down) +
           std::to_string(i.mouseLeft().released) + " R" + std::to_string(i.mouseRight().down) +
           std::to_string(i.mouseRight().released);
}
std::string pressEdges(const tx::Input& i) {
    return std::to_string(i.mouseLeft().pressed) + std::to_string(i.mouseRight().pressed);
}

TEST_F(ReplayTest, APlayedBackRecordingRepeatsPointerAndButtonsUpdateByUpdate) {
    fake->directories.insert(replayDir);
    struct Step {
        int x, y;
        bool left, right;
    };
    const std::vector<Step> steps = {
        {10, 10, false, false}, {50, 60, false, false}, {50, 60, true, false},  {51, 61, true, false},
        {51, 61, false, false}, {700, 500, false, true}, {700, 500, false, false}, {0, 600, true, true},
        {800, 0, true, false},  {800, 0, false, false}, {400, 300, true, false}};
    // Puts the frame counter into a known state, on which the number of held-back presses checked
    // at the end depends.
    in.resetReplay();  // as a scene does when it is built
    in.startRecording();
    std::vector<std::string> held, edges;
    for (const Step& s : steps) {
        fake->mouseX = s.x;
        fake->mouseY = s.y;
        setLeft(s.left);
        setRight(s.right);
        in.update();
        held.push_back(heldState(in));
        edges.push_back(pressEdges(in));
    }
    in.saveReplay("copy.rpy", 77, 0, 0, 0, true);

    // A second Input, so nothing of the recording can reach the playback except through the file.
    // The live mouse is moved away and the seeds are cleared for the same reason.
    tx::Input player;
    fake->mouseButtons = 0;
    fake->mouseX = fake->mouseY = 300;
    fake->seeds.clear();
    ASSERT_EQ(player.loadReplay(replayDir + "copy.rpy"), 0);
    EXPECT_EQ(fake->seeds, (std::vector<unsigned>{77}));
    std::vector<std::string> playedHeld, playedEdges;
    // The size limit stops a playback that never ends: it allows one update more than was
    // recorded, and the comparison then fails instead of the test hanging.
    while (player.update() == 1 && playedHeld.size() <= steps.size()) {
        playedHeld.push_back(heldState(player));
        playedEdges.push_back(pressEdges(player));
    }
    EXPECT_EQ(playedHeld, held);
    // Recording held back the edges of its first four updates, playback those of
    // its first two; from the fifth on both see every press.
    ASSERT_EQ(playedEdges.size(), edges.size());
    EXPECT_EQ(std::vector<std::string>(playedEdges.begin() + 4, playedEdges.end()),
              std::vector<std::string>(edges.begin() + 4, edges.end()));
    // The left button goes down in the third update. Recording still holds that press back and
    // playback does not, so a game that acts on presses this early can differ between the two.
    EXPECT_EQ(edges[2], "00");
    EXPECT_EQ(playedEdges[2], "10");
}

// ---- Press suppression through the operations that start a mode ----

struct PressAt {
    const char* name;
    int update;   // 1-based update in which the button goes down
    bool counts;  // the press edge is seen
};
void PrintTo(const PressAt& c, std::ostream* os) { *os << c.name; }

class ReplayPlaybackPress : public ReplayTest, public ::testing::WithParamInterface<PressAt> {};

TEST_P(ReplayPlaybackPress, TheFirstTwoPlayedUpdatesHoldItBack) {
    // Idle frames up to the update under test, then one with both buttons down. For the first
    // update there are no idle frames and the press is the first word of the file.
    std::vector<std::uint32_t> frames(static_cast<std::size_t>(GetParam().update - 1), word(5, 5, false, false));
    frames.push_back(word(5, 5, true, true));
    putReplay("p.rpy", {0, 0, 0, 0, 0}, frames);
    in.frameCounter = 50;  // loading starts the count again
    ASSERT_EQ(in.loadReplay("p.rpy"), 0);
    for (int i = 0; i < GetParam().update; ++i) ASSERT_EQ(in.update(), 1);
    EXPECT_TRUE(in.mouseLeft().down);
    // down follows the file from the first frame on; only the press edge is held back. The counter
    // of 50 set before the load must not matter.
    EXPECT_EQ(in.mouseLeft().pressed, GetParam().counts);
    EXPECT_EQ(in.mouseRight().pressed, GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayPlaybackPress,
                         ::testing::Values(PressAt{"First", 1, false}, PressAt{"Second", 2, false},
                                           PressAt{"Third", 3, true}, PressAt{"Fourth", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayRecordingPress : public ReplayTest, public ::testing::WithParamInterface<PressAt> {};

// Holds presses back two updates longer than a playback does. A fresh recording sets the counter
// to 0 with its first frame, so that update does not move the count forward, and the fifth update
// is the first in which a press counts.
TEST_P(ReplayRecordingPress, AfterResetFourRecordedUpdatesHoldItBack) {
    in.frameCounter = 50;
    in.resetReplay();
    in.startRecording();
    for (int i = 1; i <= GetParam().update; ++i) {
        // The buttons are up until the last update, so the press edge falls exactly there and not
        // earlier.
        setLeft(i == GetParam().update);
        setRight(i == GetParam().update);
        in.update();
    }
    EXPECT_TRUE(in.mouseLeft().down);
    EXPECT_EQ(in.mouseLeft().pressed, GetParam().counts);
    EXPECT_EQ(in.mouseRight().pressed, GetParam().counts);
    EXPECT_EQ(in.frames.size(), static_cast<std::size_t>(GetParam().update));
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayRecordingPress,
                         ::testing::Values(PressAt{"First", 1, false}, PressAt{"Second", 2, false},
                                           PressAt{"Third", 3, false}, PressAt{"Fourth", 4, false},
                                           PressAt{"Fifth", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplayLateRecordingPress : public ReplayTest, public ::testing::WithParamInterface<PressAt> {};

// The first update sees the counter an earlier recording left; its own
// first frame then sets it to 0, so the next three updates are held back.
TEST_P(ReplayLateRecordingPress, CounterAtThreeOnlyFirstUpdateCounts) {
    in.startRecording();
    for (int i = 0; i < 4; ++i) in.update();
    in.saveReplay("x.rpy", 0, 0, 0, 0, false);
    // The first recorded frame sets the counter to 0 and the next three raise it to 3; the save
    // leaves it there. Without resetReplay() the next recording starts from this value, so a press
    // in its first update counts while those in the second to fourth do not.
    ASSERT_EQ(in.frameCounter, 3u);
    in.startRecording();
    for (int i = 1; i <= GetParam().update; ++i) {
        setLeft(i == GetParam().update);
        in.update();
    }
    EXPECT_TRUE(in.mouseLeft().down);
    EXPECT_EQ(in.mouseLeft().pressed, GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayLateRecordingPress,
                         ::testing::Values(PressAt{"First", 1, true}, PressAt{"Second", 2, false},
                                           PressAt{"Fourth", 4, false}, PressAt{"Fifth", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Keys in replays ----

// One update of a keyboard round: the keys held, the text typed, the pointer.
struct Step {
    std::set<int> keys;
    std::string typed;
    int x = 0, y = 0;
};

// These codes are also the bytes that name the keys in a keyed file, so the expected bytes below
// change with them.
constexpr int kLeft = 0xCB, kRight = 0xCD, kReturn = 0x1C, kEscape = 0x01;

// Left held for two updates, "a" typed, Return tapped, then "é" (UTF-8).
const std::vector<Step> kRound = {
    {{kLeft}, "a", 3, 4},
    {{kLeft, kReturn}, "", 3, 4},
    {{}, "\xC3\xA9", 5, 6},
};

// What a game sees of the keys and the text in one update.
std::string seen(const tx::Input& in) {
    // Gives down and pressed side by side: 11 is a key that has just gone down, 10 one that is
    // held and 00 one that is up.
    const auto edges = [&](tx::Key key) {
        return std::to_string(in.key(key).down) + std::to_string(in.key(key).pressed);
    };
    return std::string(in.mouseLeft().down ? "down" : "up") + " at " + std::to_string(in.mouseX()) + "," +
           std::to_string(in.mouseY()) + " L" + edges(tx::Key::Left) + " Ret" + edges(tx::Key::Return) + " R" +
           std::to_string(in.key(tx::Key::Right).down) + " Esc" + std::to_string(in.keyEscape().pressed) + " [" +
           std::string(in.typed()) + "]";
}

class ReplayKeys : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        fake->directories.insert(replayDir);
        fake->textEncoding = 65001;
    }
    void live(const Step& step) {
        fake->keysDown = step.keys;
        fake->typing = step.typed;
        fake->mouseX = step.x;
        fake->mouseY = step.y;
    }
    // Records the round into new.rpy; what the game saw in each update.
    std::vector<std::string> record(bool keys, const std::vector<Step>& round = kRound) {
        // Set before startRecording() so that the whole round is kept in one layout. With keys
        // false the same round gives a file with the mouse alone.
        in.replayKeys = keys;
        in.startRecording();
        std::vector<std::string> views;
        for (const Step& step : round) {
            live(step);
            in.update();
            views.push_back(seen(in));
        }
        in.saveReplay("copy.rpy", 1, 2, 3, 4, false);
        return views;
    }
};

TEST_F(ReplayKeys, EachFrameKeepsTheKeysThatChangedAndTheTextTypedAfterItsWord) {
    record(true);
    // After each word come the number of keys that changed, their codes in rising order, the
    // length of the text in bytes and the text. Going down and coming up are written alike, so a
    // held key is listed again only when it is let go: the third frame has 02 1C CB for both
    // releases, then 02 C3 A9 for one letter of two bytes. The literal before "a" is split because
    // the a would otherwise be read as a further hex digit.
    const std::string expected = bytesOf({1, 2, 4, 3}) + "keys" +
                                 bytesOf({word(3, 4, false, false)}) + std::string("\x01\xCB\x01" "a", 4) +
                                 bytesOf({word(3, 4, false, false)}) + std::string("\x01\x1C\x00", 3) +
                                 bytesOf({word(5, 6, false, false)}) + std::string("\x02\x1C\xCB\x02\xC3\xA9", 6);
    EXPECT_EQ(fake->binaryFiles.at(newFile), expected);
}

TEST_F(ReplayKeys, APlaybackGivesTheRecordedKeysAndTextAndOfTheLiveOnesOnlyEscape) {
    const std::vector<std::string> recorded = record(true);
    tx::Input player;
    player.replayKeys = true;
    ASSERT_EQ(player.loadReplay(newFile), 0);
    // Right held and other text typed: neither reaches the game while the file plays.
    std::vector<std::string> played;
    for (std::size_t i = 0; i < kRound.size(); ++i) {
        live({{kRight}, "zz", 700, 500});
        ASSERT_EQ(player.update(), 1);
        played.push_back(seen(player));
    }
    EXPECT_EQ(played, recorded);

    // Escape, live, still ends a game while the file plays.
    ASSERT_EQ(player.loadReplay(newFile), 0);
    live({{kRight, kEscape}, "", 0, 0});
    player.update();
    EXPECT_TRUE(player.keyEscape().pressed);
    EXPECT_FALSE(player.key(tx::Key::Right).down);
    EXPECT_TRUE(player.key(tx::Key::Left).down);

    // Once the file has run out the live keys and text come back.
    for (std::size_t i = 1; i < kRound.size(); ++i) player.update();
    live({{kRight}, "zz", 700, 500});
    // The update that ends the playback gives neither recorded nor live input, and it uses up the
    // text typed by then: "zz" is not delivered late. Right has been held all along but counts as
    // newly pressed in the first live update.
    EXPECT_EQ(player.update(), 0);
    EXPECT_FALSE(player.key(tx::Key::Right).down);
    EXPECT_EQ(player.typed(), "");
    player.update();
    EXPECT_TRUE(player.key(tx::Key::Right).pressed);
    EXPECT_EQ(player.typed(), "");
    fake->typing = "zz";
    player.update();
    EXPECT_EQ(player.typed(), "zz");
}

TEST_F(ReplayKeys, AGameWithoutThemRecordsTodaysFileWhateverIsPressedOrTyped) {
    in.replayHeader[4] = 0x11223344;
    record(false);
    const std::string& file = fake->binaryFiles.at(newFile);
    EXPECT_EQ(file, bytesOf({1, 2, 4, 3, 0x11223344}) +
                        bytesOf({word(3, 4, false, false), word(3, 4, false, false), word(5, 6, false, false)}));
}

TEST_F(ReplayKeys, AGameWithoutThemPlaysAKeyedFilesMouseAndKeepsItsKeysLive) {
    record(true);
    tx::Input player;
    ASSERT_EQ(player.loadReplay(newFile), 0);
    // The key and text bytes between the words have to be stepped over even though they are not
    // kept; otherwise they would be read as mouse positions from the second frame on.
    EXPECT_EQ(player.frames, (std::vector<std::uint32_t>{word(3, 4, false, false), word(3, 4, false, false),
                                                         word(5, 6, false, false)}));
    EXPECT_FALSE(player.framesHaveKeys);
    EXPECT_TRUE(player.keyBytes.empty());
    // In a keyed file the fifth header word marks the layout. If it stayed in the header, a later
    // save with the mouse alone would write it out and the file would be taken for a keyed one.
    EXPECT_EQ(player.replayHeader[4], 0) << "the layout's word is no value of the game's";
    live({{kRight}, "zz", 700, 500});
    ASSERT_EQ(player.update(), 1);
    EXPECT_EQ(seen(player), "up at 3,4 L00 Ret00 R1 Esc0 [zz]");
    player.update();
    player.update();
    EXPECT_EQ(player.update(), 0);
}

TEST_F(ReplayKeys, AFrameCutShortAtTheEndIsDropped) {
    record(true);
    const std::string whole = fake->binaryFiles.at(newFile);
    // The frames end 8, 15 and 25 bytes after the header.
    for (std::size_t cut = 20; cut <= whole.size(); ++cut) {
        fake->binaryFiles["cut.rpy"] = whole.substr(0, cut);
        tx::Input player;
        player.replayKeys = true;
        ASSERT_EQ(player.loadReplay("cut.rpy"), 0);
        // The three frames take 8, 7 and 10 bytes after the 20 of the header, so they end at 28,
        // 35 and 45. A cut at 34 leaves one frame, although the mouse word of the second is
        // complete: a frame counts only with its keys and text.
        const std::size_t frames = (cut >= 28) + (cut >= 35) + (cut >= 45);
        EXPECT_EQ(player.frames.size(), frames) << "cut at " << cut;
        for (std::size_t i = 0; i < frames; ++i) EXPECT_EQ(player.update(), 1) << "cut at " << cut;
        EXPECT_EQ(player.update(), 0) << "cut at " << cut;
    }
}

TEST_F(ReplayKeys, AKeyedFileMayBeTwiceAsLargeAsTheMouseAlone) {
    // Keeps the many reads of the first load out of the record, so the single read counted at the
    // end belongs to the refused file alone.
    fake->recordCalls = false;
    fake->binaryFiles["long.rpy"] = bytesOf({0, 0, 0, 0, tx::Input::KEYED_LAYOUT}) +
                                    std::string(tx::Input::LONGEST_REPLAY_BYTES - 20 + 6, '\0');
    EXPECT_EQ(in.loadReplay("long.rpy"), 0);
    // A frame of zeros takes 6 bytes: the word, a key count of 0 and a text length of 0. The file
    // is 6 bytes over the limit for the mouse alone, and 17280006 / 6 gives 2880001 frames. The
    // larger limit follows from the file's own header, since this Input never asks for keys.
    EXPECT_EQ(in.frames.size(), static_cast<std::size_t>((tx::Input::LONGEST_REPLAY_BYTES - 20 + 6) / 6));
    fake->binaryFiles["long.rpy"].resize(tx::Input::LONGEST_KEYED_REPLAY_BYTES + 1, '\0');
    fake->recordCalls = true;
    EXPECT_EQ(in.loadReplay("long.rpy"), -1);
    EXPECT_EQ(fake->count("FileStream_read("), 1);
    EXPECT_TRUE(in.frames.empty());
}

}  // namespace
