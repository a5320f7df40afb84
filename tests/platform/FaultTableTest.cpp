// Every kind of data file the layer reads, broken in every way a file can be
// broken: each load fails at once with the layer's usual result and one
// standard-error line naming the file and what is wrong with it. The line
// reader and the replay streams say nothing: their callers report. And the
// writer of replays, stopped or refused half-way: the earlier file stays.

#include <SDL.h>
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/FileStream.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/Environment.h"
#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Png, Wav, Mp3, Script, Font, Replay };
enum class Fault {
    Missing, Empty, Truncated, Garbage, HugeHeader, Oversized, ClaimingChunk, OverBudget, HiddenSize, Directory,
    Fifo, SymlinkLoop
};

struct Row {
    Kind kind;
    Fault fault;
    // What is left of a cut-off sound still plays; a script that opens is
    // read to its end, whatever its bytes.
    bool loads;
    // What the standard-error line says is wrong after the path; empty for
    // no line (the line reader leaves the telling to its caller).
    const char* reason;
};

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Png: return "Png";
    case Kind::Wav: return "Wav";
    case Kind::Mp3: return "Mp3";
    case Kind::Script: return "Script";
    case Kind::Font: return "Font";
    case Kind::Replay: return "Replay";
    }
    return "?";
}

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::Missing: return "Missing";
    case Fault::Empty: return "Empty";
    case Fault::Truncated: return "Truncated";
    case Fault::Garbage: return "Garbage";
    case Fault::HugeHeader: return "HugeHeader";
    case Fault::Oversized: return "Oversized";
    case Fault::ClaimingChunk: return "ClaimingChunk";
    case Fault::OverBudget: return "OverBudget";
    case Fault::HiddenSize: return "HiddenSize";
    case Fault::Directory: return "Directory";
    case Fault::Fifo: return "Fifo";
    case Fault::SymlinkLoop: return "SymlinkLoop";
    }
    return "?";
}

void PrintTo(const Row& row, std::ostream* out) { *out << kindName(row.kind) << faultName(row.fault); }

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Through the C library, which reads in blocks: /proc/self/pagemap takes
// only reads of whole 8-byte entries.
std::string readPrefix(const std::string& path, std::size_t size) {
    std::string bytes(size, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    bytes.resize(file ? std::fread(bytes.data(), 1, size, file) : 0);
    if (file) std::fclose(file);
    return bytes;
}

std::string noise(std::size_t size) {
    std::string bytes;
    std::uint32_t state = 2463534242u;
    for (std::size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes.push_back(static_cast<char>(state & 0x7F));  // no MPEG frame sync
    }
    return bytes;
}

void putBe32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// 312 bytes that claim `side` x `side` pixels: a signature, a good IHDR and
// a little image data.
std::string hugePng(std::uint32_t side = 60000) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    putBe32(out, 13);
    out += "IHDR";
    putBe32(out, side);
    putBe32(out, side);
    out += std::string("\x08\x06\x00\x00\x00", 5);
    putBe32(out, 0);  // the CRC is not what a header check needs
    putBe32(out, 312 - static_cast<std::uint32_t>(out.size()) - 12);
    out += "IDAT";
    out += std::string(312 - out.size() - 4, '\0');
    putBe32(out, 0);
    return out;
}

// A sound header claiming 4 GB of samples ahead of a few real ones.
std::string hugeWav() {
    std::string bytes = sdltest::wavBytes(sdltest::sine(0.01, 441, 22050), 22050);
    const std::size_t size = bytes.find("data") + 4;
    for (int i = 0; i < 4; ++i) bytes[size + static_cast<std::size_t>(i)] = '\xF0';
    return bytes;
}

// A sound whose first chunk, a LIST, claims 3.5 GB: the mixer's loader of
// streams would allocate that much for it.
std::string claimingChunkWav() {
    const std::string good = sdltest::wavBytes(sdltest::sine(0.01, 441, 22050), 22050);
    return good.substr(0, 12) + std::string("LIST\x05\x00\x00\xE0" "abcd", 12) + good.substr(12);
}

// A good sound header over 300 MB of silence, as a sparse file: more than
// a sound may take decoded, and enough to break the decoder's arithmetic.
void writeOversizedWav(const std::string& path) {
    constexpr std::uint32_t kData = 300u << 20;
    std::string header = sdltest::wavBytes({}, 22050);
    for (int i = 0; i < 4; ++i) {
        header[4 + static_cast<std::size_t>(i)] = static_cast<char>(((36 + kData) >> (8 * i)) & 0xFF);
        header[40 + static_cast<std::size_t>(i)] = static_cast<char>((kData >> (8 * i)) & 0xFF);
    }
    std::ofstream(path, std::ios::binary) << header;
    fs::resize_file(path, header.size() + kData);
}

class FaultTable : public ::testing::TestWithParam<Row> {
protected:
    static void skipWithoutLinks(const std::error_code& error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    static void skipWithoutHiddenSizes() { GTEST_SKIP() << "no file here says it is empty and reads on"; }
    // Windows has no FIFOs: there the row has nothing to try.
    static void makeFifo(const std::string& path) {
#if defined(_WIN32)
        (void)path;
        GTEST_SKIP() << "no FIFOs here";
#else
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
    }

    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        sdl.ChangeWindowMode(1);
        sdl.SetGraphMode(64, 48, 32, 60);
        ASSERT_EQ(sdl.DxLib_Init(), 0);
    }
    void TearDown() override { sdl.DxLib_End(); }

    std::string extension(Kind kind) const {
        switch (kind) {
        case Kind::Png: return ".png";
        case Kind::Wav: return ".wav";
        case Kind::Mp3: return ".mp3";
        case Kind::Script: return ".txt";
        case Kind::Font: return ".ttf";
        case Kind::Replay: return ".rpy";
        }
        return "";
    }

    // A good file of the kind, as bytes.
    std::string goodBytes(Kind kind) {
        const std::string scratch = dir.file("good" + extension(kind));
        switch (kind) {
        case Kind::Png:
            EXPECT_TRUE(sdltest::writePng(scratch, 40, 30, [](int x, int y) { return 0xFF000000u | (x * 6 << 8) | y; }));
            return readAll(scratch);
        case Kind::Wav: return sdltest::wavBytes(sdltest::sine(0.2, 441, 22050), 22050);
        case Kind::Mp3: return sdltest::mp3Bytes(sdltest::sine(0.5, 441, 44100), 44100);
        case Kind::Script: return "new,1,2,3\r\nmove,1,2\r\n";
        case Kind::Font: return readAll(platform::SdlText::findFont());
        case Kind::Replay: return std::string(20, '\1') + "\x21\x0c\x01\x00\x22\x0c\x01\x00";
        }
        return "";
    }

    // Puts the fault in place under the kind's name; its path.
    std::string makeFault(Kind kind, Fault fault) {
        const std::string path = dir.file("broken" + extension(kind));
        const auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
        switch (fault) {
        case Fault::Missing: break;
        case Fault::Empty: write(""); break;
        case Fault::Truncated: {
            const std::string good = goodBytes(kind);
            write(good.substr(0, good.size() / 2));
            break;
        }
        case Fault::Garbage: write(noise(4096)); break;
        case Fault::HugeHeader: write(kind == Kind::Png ? hugePng() : hugeWav()); break;
        case Fault::Oversized: writeOversizedWav(path); break;
        case Fault::ClaimingChunk: write(claimingChunkWav()); break;
        // As large as a texture may be, and 1 GB decoded.
        case Fault::OverBudget: write(hugePng(16384)); break;
        case Fault::HiddenSize: {
            // A file that says it is empty and reads on for 256 GB: Linux's
            // /proc/self/pagemap, in place of the file.
            const std::string hidden = "/proc/self/pagemap";
            std::error_code error;
            if (!fs::is_regular_file(hidden, error) || fs::file_size(hidden, error) != 0 ||
                readPrefix(hidden, 8).size() != 8) {
                skipWithoutHiddenSizes();
                break;
            }
            fs::create_symlink(hidden, path, error);
            if (error) skipWithoutLinks(error);
            break;
        }
        case Fault::Directory: fs::create_directory(path); break;
        case Fault::Fifo: makeFifo(path); break;
        case Fault::SymlinkLoop: {
            std::error_code error;
            fs::create_symlink(path + ".other", path, error);
            if (!error) fs::create_symlink(path, path + ".other", error);
            // Windows lets only some users make links.
            if (error) skipWithoutLinks(error);
            break;
        }
        }
        return path;
    }

    // Loads the file as the layer's callers do; whether it worked.
    bool load(Kind kind, const std::string& path) {
        switch (kind) {
        case Kind::Png: return sdl.LoadGraph(path.c_str(), 0) > 0;
        case Kind::Wav: sdl.SetCreateSoundDataType(0); return sdl.LoadSoundMem(path.c_str(), 1, -1) > 0;
        case Kind::Mp3: sdl.SetCreateSoundDataType(3); return sdl.LoadSoundMem(path.c_str(), 1, -1) > 0;
        case Kind::Script: {
            const int file = sdl.FileRead_open(path.c_str(), 0);
            if (file == 0) return false;
            char line[64];
            while (sdl.FileRead_gets(line, sizeof line, file) != -1) {
            }
            EXPECT_EQ(sdl.FileRead_eof(file), 1);
            sdl.FileRead_close(file);
            return true;
        }
        case Kind::Replay: {
            const int file = sdl.FileStream_open(path.c_str(), "rb");
            if (file == 0) return false;
            char word[4];
            while (sdl.FileStream_read(word, sizeof word, file) == sizeof word) {
            }
            EXPECT_EQ(sdl.FileStream_close(file), 0);
            return true;
        }
        case Kind::Font:
            sdl.text().setFontFile(path);
            sdl.text().open();
            return sdl.DrawString(0, 0, "\x83\x65\x83\x58\x83\x67 text", 0xFFFFFF, 0) == 0;
        }
        return false;
    }

    sdltest::TempDir dir;
    platform::SdlPlatform sdl;
};

TEST_P(FaultTable, FailsAtOnceSayingWhatIsWrong) {
    const Row row = GetParam();
    const std::string path = makeFault(row.kind, row.fault);
    if (IsSkipped()) return;
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = load(row.kind, path);
    const auto took = std::chrono::steady_clock::now() - start;
    // The layer's own lines; the decoders may add theirs.
    std::string errors;
    std::istringstream all(::testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(all, line);)
        if (line.rfind("tx: ", 0) == 0) errors += line + "\n";

    // Generous: under the sanitizers a header claiming 4 GB of sound costs
    // seconds of bookkeeping. A wait on the file would never end.
    EXPECT_LT(took, std::chrono::seconds(10)) << "the load must not wait on the file";
    EXPECT_EQ(loaded, row.loads);
    if (*row.reason == '\0') {
        EXPECT_EQ(errors, "");
        return;
    }
    // One line, with the path as the system sees it and then the reason.
    EXPECT_EQ(errors.rfind("tx: cannot ", 0), 0u) << errors;
    EXPECT_NE(errors.find(path + ": " + row.reason), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// The system's own words for the reason follow.
#if defined(_WIN32)
constexpr const char* kMissing = "unreadable: ";
constexpr const char* kLoop = "unreadable: ";
#else
constexpr const char* kMissing = "unreadable: No such file or directory";
constexpr const char* kLoop = "unreadable: Too many levels of symbolic links";
#endif
constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kNotSound = "not a WAV, OGG or MP3 sound";
constexpr const char* kTooLong = "too large: 7133 s of sound take 1200 MB, more than the 128 MB left for sounds";
constexpr const char* kNotFont = "not a font";
constexpr const char* kHiddenSize = "its size is hidden, and it reads on past 128 MB";
constexpr const char* kClaimingChunk = "damaged: its LIST chunk claims 3758096389 bytes, more than the";

INSTANTIATE_TEST_SUITE_P(
    Files, FaultTable,
    ::testing::Values(
        Row{Kind::Png, Fault::Missing, false, kMissing}, Row{Kind::Png, Fault::Empty, false, "empty file"},
        Row{Kind::Png, Fault::Truncated, false, "damaged: "},
        Row{Kind::Png, Fault::Garbage, false, "not a PNG, BMP or JPEG image"},
        Row{Kind::Png, Fault::HugeHeader, false, "too large: 60000 x 60000 pixels"},
        Row{Kind::Png, Fault::OverBudget, false,
            "too large: 16384 x 16384 pixels take 1024 MB, more than the 128 MB left of the 128 MB images may hold"},
        Row{Kind::Png, Fault::HiddenSize, false, kHiddenSize},
        Row{Kind::Png, Fault::Directory, false, kNotRegular}, Row{Kind::Png, Fault::Fifo, false, kNotRegular},
        Row{Kind::Png, Fault::SymlinkLoop, false, kLoop},
        Row{Kind::Wav, Fault::Missing, false, kMissing}, Row{Kind::Wav, Fault::Empty, false, kNotSound},
        Row{Kind::Wav, Fault::Truncated, true, ""}, Row{Kind::Wav, Fault::Garbage, false, kNotSound},
        Row{Kind::Wav, Fault::HugeHeader, true, ""}, Row{Kind::Wav, Fault::Oversized, false, kTooLong},
        Row{Kind::Wav, Fault::ClaimingChunk, false, kClaimingChunk}, Row{Kind::Wav, Fault::HiddenSize, false, kHiddenSize},
        Row{Kind::Wav, Fault::Directory, false, kNotRegular},
        Row{Kind::Wav, Fault::Fifo, false, kNotRegular}, Row{Kind::Wav, Fault::SymlinkLoop, false, kLoop},
        Row{Kind::Mp3, Fault::Missing, false, kMissing}, Row{Kind::Mp3, Fault::Empty, false, kNotSound},
        Row{Kind::Mp3, Fault::Truncated, true, ""}, Row{Kind::Mp3, Fault::Garbage, false, kNotSound},
        Row{Kind::Mp3, Fault::ClaimingChunk, false, kClaimingChunk}, Row{Kind::Mp3, Fault::HiddenSize, false, kHiddenSize},
        Row{Kind::Mp3, Fault::Directory, false, kNotRegular}, Row{Kind::Mp3, Fault::Fifo, false, kNotRegular},
        Row{Kind::Mp3, Fault::SymlinkLoop, false, kLoop},
        Row{Kind::Script, Fault::Missing, false, ""}, Row{Kind::Script, Fault::Empty, true, ""},
        Row{Kind::Script, Fault::Truncated, true, ""}, Row{Kind::Script, Fault::Garbage, true, ""},
        Row{Kind::Script, Fault::Directory, false, ""}, Row{Kind::Script, Fault::Fifo, false, ""},
        Row{Kind::Script, Fault::SymlinkLoop, false, ""},
        Row{Kind::Replay, Fault::Missing, false, ""}, Row{Kind::Replay, Fault::Empty, true, ""},
        Row{Kind::Replay, Fault::Truncated, true, ""}, Row{Kind::Replay, Fault::Garbage, true, ""},
        Row{Kind::Replay, Fault::Directory, false, ""}, Row{Kind::Replay, Fault::Fifo, false, ""},
        Row{Kind::Replay, Fault::SymlinkLoop, false, ""},
        Row{Kind::Font, Fault::Missing, false, kMissing}, Row{Kind::Font, Fault::Empty, false, kNotFont},
        Row{Kind::Font, Fault::Truncated, false, kNotFont}, Row{Kind::Font, Fault::Garbage, false, kNotFont},
        Row{Kind::Font, Fault::HiddenSize, false, kHiddenSize},
        Row{Kind::Font, Fault::Directory, false, kNotRegular}, Row{Kind::Font, Fault::Fifo, false, kNotRegular},
        Row{Kind::Font, Fault::SymlinkLoop, false, kLoop}),
    [](const ::testing::TestParamInfo<Row>& info) {
        return std::string(kindName(info.param.kind)) + faultName(info.param.fault);
    });

// SDL_image picks its decoder by what it finds in the bytes: a file that
// starts as a small JPEG but holds an SVG text would be drawn at whatever
// size the SVG asks for, after the header check passed it.
TEST_F(FaultTable, AnImageIsDecodedOnlyAsTheFormatItsHeaderNames) {
    const std::string path = dir.file("svg-inside.png");
    // A frame header of 511 x 511 pixels whose segment runs past the end.
    std::string bytes("\xFF\xD8\xFF\xC0\xFF\x01\xFF\x01\xFF\x01\xFF", 11);
    bytes += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"3000\">"
             "<rect width=\"3000\" height=\"3000\" fill=\"red\"/></svg>";
    std::ofstream(path, std::ios::binary) << bytes;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sdl.LoadGraph(path.c_str(), 0), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(path + ": damaged: "), std::string::npos) << errors;
    EXPECT_EQ(errors.find("decodes to"), std::string::npos) << "decoded as something else: " << errors;
}

// Where a replay is written: only a regular file (made if need be) opens,
// and a FIFO without a reader is refused at once rather than waited on. A
// link planted there is replaced; the file it points to stays.
TEST_F(FaultTable, ReplaysAreWrittenOnlyToRegularFiles) {
    const std::string fifo = dir.file("pipe.rpy");
    makeFifo(fifo);
    if (IsSkipped()) return;
    fs::create_directory(dir.file("folder.rpy"));
    std::ofstream(dir.file("old.rpy")) << "older, longer content";
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {fifo, dir.file("folder.rpy"), dir.file("no-folder/new.rpy")})
        EXPECT_EQ(sdl.FileStream_open(path.c_str(), "wb"), 0) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(fs::is_fifo(fifo));
    const int file = sdl.FileStream_open(dir.file("old.rpy").c_str(), "wb");
    ASSERT_NE(file, 0);
    ASSERT_EQ(sdl.FileStream_write("new", 3, file), 3);
    ASSERT_EQ(sdl.FileStream_close(file), 0);
    EXPECT_EQ(readAll(dir.file("old.rpy")), "new");

    std::error_code error;
    fs::create_symlink(dir.file("old.rpy"), dir.file("planted.rpy"), error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    const int planted = sdl.FileStream_open(dir.file("planted.rpy").c_str(), "wb");
    ASSERT_NE(planted, 0);
    ASSERT_EQ(sdl.FileStream_write("recording", 9, planted), 9);
    ASSERT_EQ(sdl.FileStream_close(planted), 0);
    EXPECT_EQ(readAll(dir.file("old.rpy")), "new");
    EXPECT_FALSE(fs::is_symlink(dir.file("planted.rpy")));
    EXPECT_EQ(readAll(dir.file("planted.rpy")), "recording");
}

// --- Writing stopped or refused half-way --------------------------------------

const std::string kEarlier = "an earlier recording, kept whole";
constexpr int kNewBytes = 256 * 1024;

// Writes half of a new file over the earlier one, then dies at once, as a
// kill -9 or a power loss ends it: no close, no exit handlers.
TX_CHILD_ROLE(writerKilledBetweenWrites) {
    platform::FileStream streams;
    const int file = streams.open(std::getenv("TX_FAULT_TARGET"), "wb");
    if (file == 0) return 2;
    const std::string half(kNewBytes / 2, 'n');
    if (streams.write(half.data(), kNewBytes / 2, file) != kNewBytes / 2) return 3;
#if defined(_WIN32)
    TerminateProcess(GetCurrentProcess(), 9);
#else
    std::raise(SIGKILL);
#endif
    return 4;
}

TEST_F(FaultTable, AWriterKilledBetweenItsWritesLeavesTheEarlierFile) {
    const std::string path = dir.file("new.rpy");
    std::ofstream(path, std::ios::binary) << kEarlier;
    testsupport::ScopedEnv target("TX_FAULT_TARGET", path);
    const int status = testsupport::runChildRole("writerKilledBetweenWrites");
    EXPECT_TRUE(status == -1 || status == 9) << "the writer ended with status " << status;
    EXPECT_EQ(readAll(path), kEarlier);
    // What it had written is beside it, hidden, under a name of its own.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "new.rpy" || name.rfind(".new.rpy.", 0) == 0) << name;
    }
}

#if !defined(_WIN32)
// The system takes no byte past 16 kB of a file, as a full disk takes none:
// a write comes back short, the close fails saying why, and nothing of the
// new file is left.
TX_CHILD_ROLE(writerMeetsAFullDisk) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    const std::string path = std::getenv("TX_FAULT_TARGET");
    platform::FileStream streams;
    const int file = streams.open(path.c_str(), "wb");
    if (file == 0) return 3;
    const std::string block(4096, 'n');
    int blocks = 0;
    while (blocks < kNewBytes / 4096 && streams.write(block.data(), 4096, file) == 4096) ++blocks;
    if (blocks == kNewBytes / 4096) return 4;
    if (streams.close(file) != -1) return 5;
    if (streams.error() != path + ": cannot write: File too large") return 6;
    return 0;
}

TEST_F(FaultTable, AFullDiskFailsTheWriteAndLeavesOnlyTheEarlierFile) {
    const std::string path = dir.file("new.rpy");
    std::ofstream(path, std::ios::binary) << kEarlier;
    testsupport::ScopedEnv target("TX_FAULT_TARGET", path);
    EXPECT_EQ(testsupport::runChildRole("writerMeetsAFullDisk"), 0);
    EXPECT_EQ(readAll(path), kEarlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
#endif

}  // namespace
