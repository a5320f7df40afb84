/*
 * Tests SdlAudio against the real SDL_mixer, with sound files written for the purpose and the
 * mixer's own counters and callback as an outside view of what the class did. Data type 0 decodes
 * a sound into memory and plays it on mixer channels; type 3 streams it as the mixer's single
 * music track, and many tests run for both. Play type 0 blocks until the end, 1 returns at once
 * and 3 loops. The base fixture opens the output, unless a derived one wants it closed at first,
 * and handles are good until they are deleted or the output is closed.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/PathName.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/Environment.h"
#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

using sdltest::mp3Bytes;
using sdltest::sine;
using sdltest::wavBytes;

// Channels SDL_mixer reports halted or finished, in order.
std::mutex finishedLock;
// Filled from the mixer's callback, which comes on the audio thread when a sound ends by itself,
// and emptied by the test's thread, so both take finishedLock.
std::vector<int> finishedChannels;
// SDL_mixer forbids calling its functions from this callback, so it notes the channel and leaves
// the rest to the test.
void SDLCALL channelFinished(int channel) {
    std::lock_guard<std::mutex> guard(finishedLock);
    finishedChannels.push_back(channel);
}
// Swapping empties the list under the same lock, so a report is handed out once and the next call
// gives what came since.
std::vector<int> takeFinished() {
    std::lock_guard<std::mutex> guard(finishedLock);
    std::vector<int> out;
    out.swap(finishedChannels);
    return out;
}

// Waits for a condition that the audio thread makes true within a few
// seconds at most; false if it never does.
template <typename Condition>
bool eventually(Condition condition, Uint32 limitMs = 5000) {
    // The condition is asked before the clock, so one that already holds returns without a delay.
    // The 64 bit tick count does not wrap in practice, which lets the end be compared directly.
    const Uint64 end = SDL_GetTicks64() + limitMs;
    while (!condition()) {
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(5);
    }
    return true;
}

using testsupport::ScopedEnv;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Tests in one process reuse the name, which TearDown has cleared.
        dir_ = fs::path(TX_TEST_DATA_DIR) / ("audio-" + std::to_string(testsupport::processId()));
        fs::create_directories(dir_);
        // A virtual call: in the fixture's constructor the override of a derived class would not
        // be reached yet.
        if (opensInSetUp()) {
            ASSERT_TRUE(audio_.open());
        }
        // Drops what an earlier test left behind, so that the first takeFinished() of a test
        // speaks of that test.
        takeFinished();
    }
    void TearDown() override {
        // Taken out before close(), or the channels that are halted there would be noted as
        // finished.
        Mix_ChannelFinished(nullptr);
        // Closed before the files go, since a stream may still have its file open and Windows
        // refuses to delete an open file. The error code overload keeps a file that stays behind
        // from throwing.
        audio_.close();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Fixtures that test the closed state, or set the driver through the environment first, return
    // false and call open() themselves.
    virtual bool opensInSetUp() const { return true; }

    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before the path is handed back. Binary mode keeps Windows from widening bytes that
    // equal a line feed.
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The default rate is half of the mixer's 44100 Hz, so these sounds also go through its
    // conversion.
    std::string sineWav(const std::string& name, double seconds, int rate = 22050) {
        return write(name, wavBytes(sine(seconds, 441, rate), rate));
    }
    std::string sineMp3(const std::string& name, double seconds) {
        return write(name, mp3Bytes(sine(seconds, 441, 44100), 44100));
    }
    // The data type is a setting of audio_ that lasts for later loads, so it is set anew here.
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    int load(const std::string& path, int bufferNum = 1, int type = 0) {
        EXPECT_EQ(audio_.setCreateSoundDataType(type), 0);
        return audio_.loadSoundMem(path.c_str(), bufferNum);
    }

    fs::path dir_;
    platform::Log log_;
    // Built with log_, so it has to be declared after it and is destroyed before it.
    platform::SdlAudio audio_{log_};
};

// --- Loading and playing -------------------------------------------------------

struct FormatCase {
    const char* name;
    bool mp3;
    int dataType;
};
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one SdlAudioTest has.
class SdlAudioFormats : public SdlAudioTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SdlAudioFormats, LoadsPlaysAndDeletes) {
    const FormatCase& c = GetParam();
    // Three seconds, so that the sound is still going when the counters are read.
    const std::string path = c.mp3 ? sineMp3("tone.mp3", 3) : sineWav("tone.wav", 3);
    const int handle = load(path, 3, c.dataType);
    ASSERT_GT(handle, 0);
    // Play type 1 returns at once, and the last argument asks for a start from the top.
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    // Memory sounds play on a mixer channel, streams as the mixer's music.
    if (c.dataType == 3) {
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 0);
    } else {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    // Deleting has to stop the sound as well, with no separate call for it.
    EXPECT_EQ(audio_.deleteSoundMem(handle), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioFormats,
                         ::testing::Values(FormatCase{"WavMemory", false, 0},
                                           FormatCase{"WavStream", false, 3},
                                           FormatCase{"Mp3Memory", true, 0},
                                           FormatCase{"Mp3Stream", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlAudioTest, AcceptsBothSeparators) {
    fs::create_directories(dir_ / "snd");
    write("snd/tone.wav", wavBytes(sine(0.2, 441, 22050), 22050));
    // One path mixes both separators, the other uses backslashes for the parts added. Where a
    // backslash is an ordinary character in a file name, neither would be found unless it is
    // translated.
    for (const std::string& path : {(dir_ / "snd\\tone.wav").string(), dir_.string() + "\\snd\\tone.wav"}) {
        const int handle = load(path);
        EXPECT_GT(handle, 0) << path;
        EXPECT_EQ(audio_.deleteSoundMem(handle), 0);
    }
}

TEST_F(SdlAudioTest, HandlesAreDistinctAndNeverZero) {
    const std::string path = sineWav("tone.wav", 0.2);
    std::vector<int> handles;
    // One file loaded five times: sounds are not shared by path, each load gets a handle of its
    // own.
    for (int i = 0; i < 5; ++i) handles.push_back(load(path));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        EXPECT_GT(handles[i], 0);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
    }
    // A freed handle is not handed out again at once.
    ASSERT_EQ(audio_.deleteSoundMem(handles.back()), 0);
    EXPECT_NE(load(path), handles.back());
}

// --- Files that are no sound ---------------------------------------------------

struct BadFileCase {
    const char* name;
    const char* fileName;  // nullptr: the file does not exist
    // A std::string, because a row may hold zero bytes that would end a C string.
    std::string bytes;
    // What the line says the file holds; nullptr for one it cannot read.
    const char* holds;
};
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SdlAudioBadFiles : public SdlAudioTest,
                         public ::testing::WithParamInterface<std::tuple<BadFileCase, int>> {};

TEST_P(SdlAudioBadFiles, GiveMinusOne) {
    // Each row runs with data type 0 and with 3, so a bad file has to be refused at loading by the
    // stream path too, not when it is first played.
    const auto& [c, dataType] = GetParam();
    const std::string path =
        c.fileName ? write(c.fileName, c.bytes) : (dir_ / "missing.wav").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load(path, 3, dataType), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (c.holds) {
        // The match ends at "; ": the reason that follows it in the line is left unchecked.
        EXPECT_NE(errors.find(platform::hostPath(path) + ": not a WAV, OGG or MP3 sound it can decode (it holds " +
                              c.holds + "; "),
                  std::string::npos)
            << errors;
    }
}

constexpr const char* kNoFormat = "no sound format it knows";

std::string truncatedWav() {
    std::string bytes = wavBytes(sine(0.2, 441, 22050), 22050);
    // The 20 bytes are the RIFF header of 12 and the 8 byte head of the fmt chunk, with nothing of
    // its content. The file is still recognised, so its row expects "WAV data".
    return bytes.substr(0, 20);
}

std::string noise(std::size_t size) {
    std::string bytes;
    // A fixed start gives the same bytes on each run, and unsigned overflow is defined to wrap.
    // The bits are taken from 16 upwards because the low bits of such a generator repeat after
    // short periods.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245 + 12345;
        bytes.push_back(static_cast<char>((state >> 16) & 0x7F));  // no MPEG sync bytes
    }
    return bytes;
}

// The length 6 given with "OggS\0\2" keeps its zero byte; without it the string would end after
// four letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlAudioBadFiles,
    ::testing::Combine(::testing::Values(BadFileCase{"Missing", nullptr, "", nullptr},
                                         BadFileCase{"Empty", "empty.wav", "", kNoFormat},
                                         BadFileCase{"TruncatedWav", "short.wav", truncatedWav(), "WAV data"},
                                         BadFileCase{"NoiseWav", "noise.wav", noise(4096), kNoFormat},
                                         BadFileCase{"NoiseMp3", "noise.mp3", noise(4096), kNoFormat},
                                         BadFileCase{"TextOgg", "text.ogg", "not a sound at all\n", kNoFormat},
                                         BadFileCase{"OggHeadOnly", "cut.mp3", std::string("OggS\0\2", 6), "OGG data"}),
                       ::testing::Values(0, 3)),
    [](const auto& info) {
        // Combine runs each row twice, and GoogleTest wants distinct names within a suite, so the
        // data type becomes a suffix.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == 3 ? "Stream" : "Memory");
    });

TEST_F(SdlAudioTest, NoFileNameGivesMinusOne) {
    // Called directly, as load() takes a std::string, which cannot be made from nullptr.
    EXPECT_EQ(audio_.loadSoundMem(nullptr, 1), -1);
    EXPECT_EQ(audio_.loadSoundMem("", 1), -1);
}

// --- Opened by content -----------------------------------------------------------

struct ContentCase {
    const char* name;
    bool mp3;              // else WAV
    const char* fileName;  // a name that says another format
};
void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }

class SdlAudioContent : public SdlAudioTest,
                        public ::testing::WithParamInterface<std::tuple<ContentCase, int>> {};

// What the file holds decides, as a player would have it, not its name.
TEST_P(SdlAudioContent, IsDecodedAsWhatItHolds) {
    const auto& [c, dataType] = GetParam();
    // The flag alone picks the bytes, and the name contradicts them: wave.ogg holds a WAV.
    const std::string path =
        c.mp3 ? sineMp3(c.fileName, 0.5) : write(c.fileName, wavBytes(sine(0.5, 441, 22050), 22050));
    const int handle = load(path, 1, dataType);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    // Both counters give 1 here, Mix_PlayingMusic as a yes and Mix_Playing(-1) as the number of
    // busy channels.
    EXPECT_EQ(dataType == 3 ? Mix_PlayingMusic() : Mix_Playing(-1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlAudioContent,
    ::testing::Combine(::testing::Values(ContentCase{"WavNamedMp3", false, "wave.mp3"},
                                         ContentCase{"WavNamedOgg", false, "wave.ogg"},
                                         ContentCase{"Mp3NamedOgg", true, "mpeg.ogg"},
                                         ContentCase{"Mp3NamedWav", true, "mpeg.wav"}),
                       ::testing::Values(0, 3)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == 3 ? "Stream" : "Memory");
    });

// --- The budget for sounds in memory ------------------------------------------------

// Ten seconds of any sound take 1.7 MB at the mixer's rate, whatever the file's.
TEST_F(SdlAudioTest, SoundsInMemoryShareOneBudget) {
    // 3 MB are 3145728 bytes. The first sound takes about 10 * 44100 * 4 = 1764000 of them,
    // leaving some 1381728, too little for another of its length.
    audio_.setByteBudget(std::int64_t{3} << 20);
    const std::string wav = sineWav("ten.wav", 10);
    const std::string mp3 = sineMp3("ten.mp3", 10);
    const int first = load(wav);
    ASSERT_GT(first, 0);
    // Stereo at 16 bits makes 4 bytes a frame. The tolerance is a tenth of a second, 17640 bytes,
    // for what conversion adds or drops.
    EXPECT_NEAR(static_cast<double>(audio_.bytesHeld()), 10 * 44100 * 4, 44100 * 4 * 0.1);

    // Over what is left: refused before decoding, with what it would take.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load(wav), -1);
    EXPECT_EQ(load(mp3), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The message rounds to whole megabytes: 1764000 bytes show as 2 and the roughly 1381728 left
    // as 1. Both files expect the same line, as the length of the sound counts and not the size of
    // the file.
    const std::string tooLarge = ": too large: 10 s of sound take 2 MB, more than the 1 MB left for sounds\n";
    EXPECT_NE(errors.find(platform::hostPath(wav) + tooLarge), std::string::npos) << errors;
    EXPECT_NE(errors.find(platform::hostPath(mp3) + tooLarge), std::string::npos) << errors;

    // A stream holds no samples; a deleted sound gives its share back.
    EXPECT_GT(load(mp3, 1, 3), 0);
    ASSERT_EQ(audio_.deleteSoundMem(first), 0);
    // Zero although the stream is still loaded. The MP3 refused above then fits.
    EXPECT_EQ(audio_.bytesHeld(), 0);
    EXPECT_GT(load(mp3), 0);
}

// The largest block SDL and its mixer asked for while this lives; SDL's own
// allocator still does the work.
class LargestAllocation {
public:
    // SDL takes plain function pointers, so the hooks capture nothing and the state is static. Two
    // of these must not live at once: the second would save the first one's hooks as the
    // originals, and they would then call themselves.
    LargestAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        // Static, so the value of an earlier object has to be cleared.
        largest_ = 0;
        // The blocks still come from the original allocator and free_ is handed on unchanged, so
        // memory taken before or during this object's life can be freed after it.
        SDL_SetMemoryFunctions(
            [](size_t size) { return malloc_(note(size)); },
            [](size_t count, size_t size) { return calloc_(count, note(count * size)); },
            [](void* block, size_t size) { return realloc_(block, note(size)); }, free_);
    }
    ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    std::size_t bytes() const { return largest_; }

private:
    // Returns its argument so that it can stand inside the call whose size it records.
    static size_t note(size_t size) {
        largest_ = std::max<std::size_t>(largest_, size);
        return size;
    }
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    // Atomic because the audio thread may allocate while the test's thread loads.
    static inline std::atomic<std::size_t> largest_{0};
};

// A header claiming 4 GB of samples over a file of 0.2 s: what is there
// plays, and nothing is allocated for the rest (the decoder trusts the
// header, which cost 4 GB of address space and under Wine seconds).
TEST_F(SdlAudioTest, AWavClaimingMoreThanItHoldsIsDecodedFromWhatItHolds) {
    std::string bytes = wavBytes(sine(0.2, 441, 22050), 22050);
    // Offset 40 is the length of the data chunk in a plain 44 byte WAV header. The new value is
    // 0xF0F0F0F0 = 4042322160, the same in either byte order.
    bytes.replace(40, 4, "\xF0\xF0\xF0\xF0");
    const std::string path = write("claims.wav", bytes);
    int handle = 0;
    {
        // Lives in a block of its own, so that the limit judges the load alone and SDL's functions
        // are back before playing.
        const LargestAllocation largest;
        handle = load(path);
        // 16 MB lie far above the 35280 bytes that the sound needs and far below the 4 GB claimed.
        EXPECT_LT(largest.bytes(), std::size_t{16} << 20);
    }
    ASSERT_GT(handle, 0);
    // 0.2 * 44100 * 4 = 35280 bytes, within a tenth: the length comes from the samples present and
    // not from the header.
    EXPECT_NEAR(static_cast<double>(audio_.bytesHeld()), 0.2 * 44100 * 4, 44100 * 4 * 0.02);
    EXPECT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
}

// Chunks that one of the mixer's loaders reads whole, claiming 3.5 GB past
// a file of a few hundred bytes: refused before any loader allocates for the
// claim, in memory and as a stream alike. A chunk the loaders skip may claim
// what it likes, and a LIST that fits is loaded with its sound; the texts of
// a LIST and the loops of an smpl chunk must lie inside it. A format of
// no channels (the stream loader keeps them in a byte) or no rate, which
// SDL's conversion would divide by, is refused too.
struct ChunkCase {
    const char* name;
    std::string bytes;
    const char* problem;  // after "damaged: "; nullptr: the sound loads
};
void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.name; }

// The claimed length and the bytes held are separate, so a chunk can claim more than it has, or
// leave its content to the caller with held at 0. RIFF lengths are little-endian and those of FORM
// files big-endian: 16 is written 10 00 00 00 or 00 00 00 10.
std::string chunk(const char* type, std::uint32_t length, std::size_t held, bool bigEndian = false) {
    std::string out(type, 4);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(length >> (bigEndian ? 24 - 8 * i : 8 * i)));
    return out + std::string(held, 'x');
}

// A short sound with `chunks` after "WAVE" and `trailer` after its samples.
std::string wavWith(const std::string& chunks, const std::string& trailer = "") {
    // The first 12 bytes are "RIFF", its length and "WAVE", so the chunks land before fmt. The
    // RIFF length stays that of the plain sound.
    const std::string plain = wavBytes(sine(0.01, 441, 22050), 22050);
    return plain.substr(0, 12) + chunks + plain.substr(12) + trailer;
}

// The short sound with its channels and rate as given.
std::string wavLaidOut(std::uint16_t channels, std::uint32_t rate) {
    std::string bytes = wavBytes(sine(0.01, 441, 22050), 22050);
    // Bytes 22 and 23 are the channel count and 24 to 27 the rate, lowest byte first. 256 channels
    // become 00 01, which a loader that keeps one byte would take for 0.
    for (int i = 0; i < 2; ++i) bytes[22 + static_cast<std::size_t>(i)] = static_cast<char>(channels >> (8 * i));
    for (int i = 0; i < 4; ++i) bytes[24 + static_cast<std::size_t>(i)] = static_cast<char>(rate >> (8 * i));
    return bytes;
}

std::string formFile(const char* kind, const std::string& chunks) {
    // The length counts the 4 bytes of the kind and the chunks, but not the 8 byte head it stands
    // in.
    return chunk("FORM", static_cast<std::uint32_t>(4 + chunks.size()), 0, true) + kind + chunks;
}

// 3758096389 bytes. Read as a signed 32 bit number this is negative, so a check on signed lengths
// would let it through.
constexpr std::uint32_t kClaim = 0xE0000005;

class SdlAudioChunks : public SdlAudioTest, public ::testing::WithParamInterface<std::tuple<ChunkCase, int>> {};

TEST_P(SdlAudioChunks, AreCheckedFirst) {
    const auto& [c, dataType] = GetParam();
    const std::string path = write("chunks.wav", c.bytes);
    ::testing::internal::CaptureStderr();
    int handle = 0;
    {
        const LargestAllocation largest;
        handle = load(path, 1, dataType);
        // Asked of refused and accepted rows alike: a refusal that came after allocating the
        // claimed size would still fail here.
        EXPECT_LT(largest.bytes(), std::size_t{16} << 20);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (!c.problem) {
        EXPECT_GT(handle, 0) << errors;
        return;
    }
    EXPECT_EQ(handle, -1);
    // A search for a part of the line, so a row may stop at "claims" and leave out the number.
    EXPECT_NE(errors.find(platform::hostPath(path) + ": damaged: " + c.problem), std::string::npos) << errors;
}

// ListThatFits adds up: "INFO", the 8 byte head of INAM and 4 bytes of text make 4 + 8 + 4 = 16.
// ListTextWithoutEnd differs in the last byte alone, "tone" for "ton" and a zero. The smpl row
// fills its 36 bytes with 28 zeros, a count of 1000 and 4 more zeros, which leaves no room for a
// loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlAudioChunks,
    ::testing::Combine(
        ::testing::Values(
            ChunkCase{"ListFirst", wavWith(chunk("LIST", kClaim, 8)), "its LIST chunk claims 3758096389 bytes"},
            ChunkCase{"SamplerAfterTheSamples", wavWith("", chunk("smpl", kClaim, 8)), "its smpl chunk claims"},
            ChunkCase{"TagAfterAnOddChunk", wavWith(chunk("junk", 3, 3) + chunk("id3 ", kClaim, 8)),
                      "its id3 chunk claims"},
            ChunkCase{"SkippedChunk", wavWith(chunk("junk", 6, 6), chunk("junk", kClaim, 8)), nullptr},
            ChunkCase{"ListThatFits", wavWith(chunk("LIST", 16, 0) + "INFO" + chunk("INAM", 4, 0) + std::string("ton\0", 4)),
                      nullptr},
            // Texts the loader reads to their zero byte, loops as many as said.
            ChunkCase{"ListTextWithoutEnd", wavWith(chunk("LIST", 16, 0) + "INFO" + chunk("INAM", 4, 0) + "tone"),
                      "its LIST chunk's INAM text runs past the chunk's end"},
            ChunkCase{"SamplerOfMoreLoops", wavWith(chunk("smpl", 36, 0) + std::string(28, '\0') +
                                                    std::string("\xE8\x03\0\0", 4) + std::string(4, '\0')),
                      "its smpl chunk lists 1000 loops, more than its 36 bytes hold"},
            ChunkCase{"AiffName", formFile("AIFF", chunk("NAME", kClaim, 8, true)), "its NAME chunk claims"},
            ChunkCase{"EightBitBody",
                      formFile("8SVX", chunk("VHDR", 20, 20, true) + chunk("BODY", kClaim, 16, true)),
                      "its BODY chunk claims"},
            ChunkCase{"NoChannels", wavLaidOut(0, 22050), "its fmt chunk gives 0 channels"},
            ChunkCase{"ChannelsPastAByte", wavLaidOut(256, 22050), "its fmt chunk gives 256 channels"},
            ChunkCase{"NoRate", wavLaidOut(1, 0), "its fmt chunk gives a rate of 0 Hz"},
            ChunkCase{"RatePastTheResampler", wavLaidOut(1, 1178686002), "its fmt chunk gives a rate of 1178686002 Hz"},
            // One channel, 8 samples of 16 bits, a negative rate.
            ChunkCase{"AiffOfNoRate",
                      formFile("AIFF", chunk("COMM", 18, 0, true) + std::string("\0\1\0\0\0\x08\0\x10\x80", 9) +
                                           std::string(9, '\0') + chunk("SSND", 24, 24, true)),
                      "its COMM chunk gives a rate of 0 Hz"}),
        ::testing::Values(0, 3)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 3 ? "Stream" : "Memory");
    });

// --- Unknown handles -----------------------------------------------------------

TEST_F(SdlAudioTest, UnknownAndDeletedHandlesGiveMinusOne) {
    const int handle = load(sineWav("tone.wav", 0.2));
    ASSERT_GT(handle, 0);
    ASSERT_EQ(audio_.deleteSoundMem(handle), 0);
    // The deleted handle is among them, so deleting twice has to be refused like a number that was
    // not given out.
    for (const int bad : {handle, 0, -1, 99999}) {
        EXPECT_EQ(audio_.playSoundMem(bad, 1, 1), -1) << bad;
        EXPECT_EQ(audio_.setLoopPosSoundMem(100, bad), -1) << bad;
        EXPECT_EQ(audio_.deleteSoundMem(bad), -1) << bad;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, HandlesDieWithClose) {
    const int handle = load(sineWav("tone.wav", 3));
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    // The 3 s sound is still playing, so close() meets a busy channel as well as a loaded sound.
    audio_.close();
    EXPECT_EQ(audio_.playSoundMem(handle, 1, 1), -1);
    EXPECT_EQ(audio_.deleteSoundMem(handle), -1);
    // And it opens again.
    ASSERT_TRUE(audio_.open());
    EXPECT_GT(load(sineWav("tone2.wav", 0.2)), 0);
}

TEST_F(SdlAudioTest, RejectsUnknownTypes) {
    const int handle = load(sineWav("tone.wav", 3));
    // 2 lies between the valid types 0, 1 and 3, so a mere range check would not do.
    for (const int playType : {-1, 2, 4, 7}) EXPECT_EQ(audio_.playSoundMem(handle, playType, 1), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio_.setLoopPosSoundMem(-5, handle), -1);
    // Set here and followed by a direct loadSoundMem, because load() would put the type back to 0.
    EXPECT_EQ(audio_.setCreateSoundDataType(3), 0);
    EXPECT_EQ(audio_.setCreateSoundDataType(9), -1);
    // The refused type left streaming on.
    const int stream = audio_.loadSoundMem(sineWav("tone2.wav", 3).c_str(), 1);
    ASSERT_EQ(audio_.playSoundMem(stream, 1, 1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

class SdlAudioClosed : public SdlAudioTest {
    bool opensInSetUp() const override { return false; }
};

TEST_F(SdlAudioClosed, LoadsNothingBeforeOpen) {
    // The file exists and is good, which leaves the closed output as the reason for the failure.
    const std::string path = sineWav("tone.wav", 0.2);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio_.loadSoundMem((dir_.string() + "\\tone.wav").c_str(), 1), -1);
    // The path as the system names it, and why.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tx: cannot load sound " + platform::hostPath(path) + ": no audio output is open\n");
    EXPECT_EQ(audio_.playSoundMem(1, 1, 1), -1);
    EXPECT_EQ(audio_.deleteSoundMem(1), -1);
}

// --- Buffer count ---------------------------------------------------------------

class SdlAudioBuffers : public SdlAudioTest, public ::testing::WithParamInterface<int> {};

TEST_P(SdlAudioBuffers, OneMorePlayRestartsTheOldest) {
    const int buffers = GetParam();
    // At 30 s no instance ends by itself during the test, so a reported channel was stopped by a
    // restart.
    const int handle = load(sineWav("long.wav", 30), buffers);
    ASSERT_GT(handle, 0);
    Mix_ChannelFinished(channelFinished);
    std::vector<int> channels;
    for (int i = 0; i < buffers; ++i) {
        ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
        ASSERT_EQ(Mix_Playing(-1), i + 1) << "each play within the buffer count overlaps";
    }
    // Mix_AllocateChannels(-1) gives the number of channels without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) channels.push_back(channel);
    ASSERT_EQ(static_cast<int>(channels.size()), buffers);
    EXPECT_TRUE(takeFinished().empty());

    // Which channel is oldest follows the order the plays were made in; the
    // mixer hands out free channels lowest first.
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    EXPECT_EQ(Mix_Playing(-1), buffers);
    // The halted instance is reported once and its channel is busy again at once. With 3 buffers
    // the fourth play stops the first instance and the fifth play the second.
    EXPECT_EQ(takeFinished(), std::vector<int>{channels[0]});
    EXPECT_EQ(Mix_Playing(channels[0]), 1);
    if (buffers > 1) {
        ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
        EXPECT_EQ(takeFinished(), std::vector<int>{channels[1]});
    } else {
        // With a single buffer the oldest instance is the one just started, so the same channel is
        // reported again.
        ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
        EXPECT_EQ(takeFinished(), std::vector<int>{channels[0]});
    }
    EXPECT_EQ(Mix_Playing(-1), buffers);
}

INSTANTIATE_TEST_SUITE_P(Counts, SdlAudioBuffers, ::testing::Values(1, 2, 3, 5),
                         [](const auto& info) { return "Buffers" + casename::number(info.param); });

TEST_F(SdlAudioTest, MoreInstancesThanTheMixerStartsWith) {
    const std::string path = sineWav("long.wav", 30);
    // 6 * 3 = 18 instances, while SDL_mixer begins with 8 channels, so SdlAudio has to ask for
    // more as it goes.
    const int sounds = 6, buffers = 3;
    for (int s = 0; s < sounds; ++s) {
        const int handle = load(path, buffers);
        ASSERT_GT(handle, 0);
        for (int b = 0; b < buffers; ++b) ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    }
    EXPECT_EQ(Mix_Playing(-1), sounds * buffers);
}

TEST_F(SdlAudioTest, SoundsKeepTheirOwnBuffers) {
    // One sound's restarts never stop another sound's instances.
    const std::string path = sineWav("long.wav", 30);
    const int first = load(path, 1);
    const int second = load(path, 2);
    Mix_ChannelFinished(channelFinished);
    ASSERT_EQ(audio_.playSoundMem(second, 1, 1), 0);
    ASSERT_EQ(audio_.playSoundMem(first, 1, 1), 0);
    // The second sound now uses both of its buffers and the first its one, and nothing has been
    // stopped.
    ASSERT_EQ(audio_.playSoundMem(second, 1, 1), 0);
    EXPECT_TRUE(takeFinished().empty());
    ASSERT_EQ(audio_.playSoundMem(first, 1, 1), 0);
    // One channel reported, the first sound's own. A limit shared between sounds would have
    // stopped the second's instance, which is older.
    EXPECT_EQ(takeFinished().size(), 1u);
    EXPECT_EQ(Mix_Playing(-1), 3);
    ASSERT_EQ(audio_.deleteSoundMem(first), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlAudioTest, FinishedInstancesFreeTheirBuffer) {
    const int handle = load(sineWav("short.wav", 0.1), 1);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    ASSERT_TRUE(eventually([] { return Mix_Playing(-1) == 0; }));
    // Installed after the sound has run out, so its natural end is not recorded and an entry below
    // could only mean a restart.
    Mix_ChannelFinished(channelFinished);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    EXPECT_TRUE(takeFinished().empty()) << "nothing needed a restart";
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, WithoutTopFlagAPlayingSoundGoesOn) {
    const int handle = load(sineWav("long.wav", 30), 3);
    Mix_ChannelFinished(channelFinished);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    // The last argument is 0 now. Two buffers are free, yet no second instance starts, because the
    // sound is already playing.
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 0), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(takeFinished().empty());
}

// --- Streams --------------------------------------------------------------------

TEST_F(SdlAudioTest, OneStreamPlaysAtATime) {
    const std::string path = sineMp3("tone.mp3", 5);
    // The buffer count of 3 gives a stream no extra instances: the mixer has one music track.
    const int first = load(path, 3, 3);
    const int second = load(path, 3, 3);
    ASSERT_EQ(audio_.playSoundMem(first, 1, 1), 0);
    ASSERT_EQ(audio_.playSoundMem(second, 1, 1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Deleting the one that was displaced leaves the other playing ...
    ASSERT_EQ(audio_.deleteSoundMem(first), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // ... deleting the one that plays stops the music.
    ASSERT_EQ(audio_.deleteSoundMem(second), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioTest, StreamsAndMemorySoundsPlayTogether) {
    const int music = load(sineMp3("tone.mp3", 5), 3, 3);
    // load() sets the type back to 0, so this sound goes into memory although the one before was a
    // stream.
    const int effect = load(sineWav("tone.wav", 5), 3, 0);
    ASSERT_EQ(audio_.playSoundMem(music, 1, 1), 0);
    ASSERT_EQ(audio_.playSoundMem(effect, 1, 1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// --- Volume and pause -------------------------------------------------------------

TEST_F(SdlAudioTest, VolumeIsKeptWithTheSoundOnTheMixersScale) {
    const int effect = load(sineWav("tone.wav", 1), 3);
    EXPECT_EQ(audio_.chunkVolume(effect), MIX_MAX_VOLUME);  // as loaded
    // The rows agree with volume * 128 / 255 rounded up: 128 gives 64.25 and so 65, and 1 gives
    // 0.5 and so 1, which keeps the lowest setting from being silence. 300 and -5 are held to the
    // ends of the range.
    const std::vector<std::pair<int, int>> table = {{0, 0}, {1, 1}, {128, 65}, {255, 128}, {300, 128}, {-5, 0}};
    for (const auto& [volume, mixer] : table) {
        ASSERT_EQ(audio_.changeVolumeSoundMem(volume, effect), 0);
        EXPECT_EQ(audio_.chunkVolume(effect), mixer) << volume;
    }
    EXPECT_EQ(audio_.changeVolumeSoundMem(100, effect + 1), -1);
}

TEST_F(SdlAudioTest, TheMusicVolumeIsThatOfTheTrackThatPlays) {
    const std::string path = sineMp3("tone.mp3", 5);
    const int quiet = load(path, 3, 3);
    const int loud = load(path, 3, 3);
    ASSERT_EQ(audio_.changeVolumeSoundMem(64, quiet), 0);
    ASSERT_EQ(audio_.playSoundMem(quiet, 1, 1), 0);
    // Passing -1 asks without changing. 64 * 128 / 255 is 32.1, rounded up to 33. The mixer has
    // one volume for its music, so it has to be set again whenever another track starts.
    EXPECT_EQ(Mix_VolumeMusic(-1), 33);
    ASSERT_EQ(audio_.playSoundMem(loud, 1, 1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // A track that does not play keeps its volume for later.
    ASSERT_EQ(audio_.changeVolumeSoundMem(0, quiet), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    ASSERT_EQ(audio_.changeVolumeSoundMem(192, loud), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 97);
    // The 0 given while the other track played was stored with the sound and takes effect now.
    ASSERT_EQ(audio_.playSoundMem(quiet, 1, 1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlAudioTest, PausedMusicResumesAndTheNextTrackNeverStartsPaused) {
    const std::string path = sineMp3("tone.mp3", 5);
    const int first = load(path, 3, 3);
    const int second = load(path, 3, 3);
    ASSERT_EQ(audio_.playSoundMem(first, 1, 1), 0);
    ASSERT_EQ(audio_.pauseSoundMem(first), 0);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    ASSERT_EQ(audio_.resumeSoundMem(first), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Pausing a track that does not play leaves the one that does alone.
    ASSERT_EQ(audio_.pauseSoundMem(second), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    ASSERT_EQ(audio_.pauseSoundMem(first), 0);
    // The first track is still paused here. The pause belongs to the mixer's music and not to a
    // track, so it has to be lifted, or the new track would start silent.
    ASSERT_EQ(audio_.playSoundMem(second, 1, 1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(audio_.pauseSoundMem(second + 1), -1);
    EXPECT_EQ(audio_.resumeSoundMem(second + 1), -1);
}

TEST_F(SdlAudioTest, PausedEffectsHoldEveryInstanceUntilResumed) {
    const int effect = load(sineWav("long.wav", 30), 3);
    ASSERT_EQ(audio_.playSoundMem(effect, 1, 1), 0);
    ASSERT_EQ(audio_.playSoundMem(effect, 1, 1), 0);
    ASSERT_EQ(audio_.pauseSoundMem(effect), 0);
    // Counts paused channels: both instances are held by one call with the sound's handle.
    EXPECT_EQ(Mix_Paused(-1), 2);
    ASSERT_EQ(audio_.resumeSoundMem(effect), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // The mixer counts paused channels as playing too, so this shows that no instance was lost,
    // while the line before shows that they run.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

// --- Play types -----------------------------------------------------------------

class SdlAudioPlayTypes : public SdlAudioTest, public ::testing::WithParamInterface<int> {
protected:
    bool stream() const { return GetParam() == 3; }
    // A paused sound still counts as playing in both counters.
    bool playing() const { return stream() ? Mix_PlayingMusic() != 0 : Mix_Playing(-1) != 0; }
    std::string shortSound() {
        return stream() ? sineMp3("short.mp3", 0.15) : sineWav("short.wav", 0.15);
    }
};

TEST_P(SdlAudioPlayTypes, NormalBlocksUntilDone) {
    const int handle = load(shortSound(), 1, GetParam());
    // No waiting follows: a play of type 0 has to come back after the sound's end, so playing()
    // must be false straight away.
    ASSERT_EQ(audio_.playSoundMem(handle, 0, 1), 0);
    EXPECT_FALSE(playing());
}

TEST_P(SdlAudioPlayTypes, BackReturnsAtOnceAndPlaysOnce) {
    // A sound of 30 s tells the two apart: had the play blocked, nothing would be playing by the
    // time it returned.
    const int longer = load(stream() ? sineMp3("long.mp3", 30) : sineWav("long.wav", 30), 1, GetParam());
    ASSERT_EQ(audio_.playSoundMem(longer, 1, 1), 0);
    EXPECT_TRUE(playing());
    ASSERT_EQ(audio_.deleteSoundMem(longer), 0);
    const int brief = load(shortSound(), 1, GetParam());
    ASSERT_EQ(audio_.playSoundMem(brief, 1, 1), 0);
    // The short sound has to stop by itself, which it would not if it were looped.
    EXPECT_TRUE(eventually([&] { return !playing(); }));
}

TEST_P(SdlAudioPlayTypes, LoopOutlastsTheSound) {
    const std::string path = shortSound();
    const int looped = load(path, 1, GetParam());
    ASSERT_EQ(audio_.playSoundMem(looped, 3, 1), 0);
    // A blocking play of the same length on a memory channel measures one
    // pass; the loop must still be going after it.
    const int once = load(sineWav("once.wav", 0.4), 1, 0);
    // 0.4 s against a pass of 0.15 s, so the loop has gone round more than twice when this
    // returns. It runs on a channel, which leaves a music track undisturbed.
    ASSERT_EQ(audio_.playSoundMem(once, 0, 1), 0);
    EXPECT_TRUE(playing());
    EXPECT_EQ(audio_.deleteSoundMem(looped), 0);
    EXPECT_FALSE(playing());
}

TEST_P(SdlAudioPlayTypes, PlayingUntilItEndsHeldOrLooping) {
    const int brief = load(shortSound(), 1, GetParam());
    // The answers are 1 for playing, held or looping, 0 for a sound that has ended or not begun,
    // and -1 for an unknown handle.
    EXPECT_EQ(audio_.soundPlaying(brief), 0) << "not played yet";
    ASSERT_EQ(audio_.playSoundMem(brief, 1, 1), 0);
    EXPECT_TRUE(eventually([&] { return audio_.soundPlaying(brief) == 0; }));

    const int longer = load(stream() ? sineMp3("long.mp3", 30) : sineWav("long.wav", 30), 1, GetParam());
    ASSERT_EQ(audio_.playSoundMem(longer, 1, 1), 0);
    ASSERT_EQ(audio_.pauseSoundMem(longer), 0);
    EXPECT_EQ(audio_.soundPlaying(longer), 1) << "held, not ended";
    ASSERT_EQ(audio_.resumeSoundMem(longer), 0);
    if (stream()) {
        // One track at a time: the next one ends it.
        ASSERT_EQ(audio_.playSoundMem(brief, 3, 1), 0);
        EXPECT_EQ(audio_.soundPlaying(longer), 0);
    } else {
        // Memory sounds have channels of their own, so the longer one goes on beside the loop.
        ASSERT_EQ(audio_.playSoundMem(brief, 3, 1), 0);
        EXPECT_EQ(audio_.soundPlaying(longer), 1);
    }
    const int once = load(sineWav("once.wav", 0.4), 1, 0);
    ASSERT_EQ(audio_.playSoundMem(once, 0, 1), 0);
    EXPECT_EQ(audio_.soundPlaying(brief), 1) << "looping past its length";
    ASSERT_EQ(audio_.deleteSoundMem(brief), 0);
    EXPECT_EQ(audio_.soundPlaying(brief), -1);
}

INSTANTIATE_TEST_SUITE_P(DataTypes, SdlAudioPlayTypes, ::testing::Values(0, 3),
                         [](const auto& info) { return info.param == 3 ? "Stream" : "Memory"; });

struct LoopPosCase {
    const char* name;
    int loopPosMs;
};
void PrintTo(const LoopPosCase& c, std::ostream* out) { *out << c.name; }

class SdlAudioLoopPos : public SdlAudioTest, public ::testing::WithParamInterface<LoopPosCase> {};

TEST_P(SdlAudioLoopPos, StreamLoopsFromItsLoopPosition) {
    const int handle = load(sineMp3("short.mp3", 0.2), 1, 3);
    // For a sound of 200 ms the cases are its start, its middle and 60000 ms, a place it does not
    // have; the last one must keep looping as well.
    ASSERT_EQ(audio_.setLoopPosSoundMem(GetParam().loopPosMs, handle), 0);
    ASSERT_EQ(audio_.playSoundMem(handle, 3, 1), 0);
    const int once = load(sineWav("once.wav", 0.6), 1, 0);
    // 0.6 s are three passes from the start. From 100 ms a later pass lasts 0.1 s, so there the
    // loop turns more often.
    ASSERT_EQ(audio_.playSoundMem(once, 0, 1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Asked all through a few rounds, it never looks ended between two.
    int ended = 0;
    // A gap between the end of one pass and the start of the next would show as an answer other
    // than 1. The misses are summed, so a failure gives one line and not hundreds.
    for (const Uint64 until = SDL_GetTicks64() + 500; SDL_GetTicks64() < until; SDL_Delay(1))
        ended += audio_.soundPlaying(handle) != 1;
    EXPECT_EQ(ended, 0);
    // Stopping it for good, after loops from the hook, really stops it.
    ASSERT_EQ(audio_.deleteSoundMem(handle), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The second look catches a pass that the audio thread might still start after the delete.
    SDL_Delay(50);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioLoopPos,
                         ::testing::Values(LoopPosCase{"Start", 0}, LoopPosCase{"Middle", 100},
                                           LoopPosCase{"PastTheEnd", 60000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlAudioTest, BackAfterLoopPlaysOnce) {
    // A loop position only matters to the looping play type.
    const int handle = load(sineMp3("short.mp3", 0.2), 1, 3);
    // Position 50 is set, but the sound is played with type 1, so it must end after one pass.
    ASSERT_EQ(audio_.setLoopPosSoundMem(50, handle), 0);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    EXPECT_TRUE(eventually([] { return Mix_PlayingMusic() == 0; }));
    SDL_Delay(50);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// --- The device -----------------------------------------------------------------

class SdlAudioDevice : public SdlAudioTest {
    // These tests choose the audio driver through the environment, which SDL reads when audio
    // starts, so they open the output themselves.
    bool opensInSetUp() const override { return false; }
};

TEST_F(SdlAudioDevice, WritesAudibleSound44100StereoS16) {
    const std::string raw = (dir_ / "out.raw").string();
    // SDL's disk driver writes the raw samples it would play to the file named by the second
    // variable.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    ASSERT_TRUE(audio_.open());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    // A different rate and mono on purpose: the mixer converts.
    const int handle = audio_.loadSoundMem(sineWav("tone.wav", 0.5, 22050).c_str(), 1);
    ASSERT_GT(handle, 0);
    // A blocking play, so the whole tone has been mixed before close(), which in turn ends the
    // writing before the file is read.
    ASSERT_EQ(audio_.playSoundMem(handle, 0, 1), 0);
    audio_.close();

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44100 * 4 / 2 = 88200 bytes, half a second of stereo at 16 bits.
    ASSERT_GE(bytes.size(), 44100u * 4 / 2);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    // Copied, because reading the char buffer through an int16_t pointer would break the aliasing
    // rules.
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

    // The loud stretch: the tone, at its level, the same on both channels.
    std::size_t first = samples.size(), last = 0, loud = 0;
    int peak = 0;
    for (std::size_t frame = 0; frame + 1 < samples.size(); frame += 2) {
        const int left = samples[frame], right = samples[frame + 1];
        // Samples alternate left and right. The loop stops at the first mismatch, so a broken file
        // gives one failure and not thousands.
        EXPECT_EQ(left, right) << "frame " << frame / 2;
        if (left != right) break;
        peak = std::max(peak, std::abs(left));
        // The threshold parts the tone from the silence around it; first and last mark the loud
        // stretch in frames, not in samples.
        if (std::abs(left) > 3000) {
            first = std::min(first, frame / 2);
            last = frame / 2;
            ++loud;
        }
    }
    EXPECT_GT(peak, 9000);
    EXPECT_LT(peak, 15000);
    // More than 4410 loud frames. This also makes last greater than first, so the division by
    // seconds below is not by zero.
    ASSERT_GT(loud, 44100u / 10);
    // Read as 44100 Hz the 441 Hz tone lasts half a second and has a period
    // of 100 frames; another rate or channel count would change both.
    const double seconds = double(last - first) / 44100;
    EXPECT_NEAR(seconds, 0.5, 0.03);
    int crossings = 0;
    // Compares the left sample of a frame with that of the next, hence the step of 2; stopping
    // before last keeps the next one in range.
    for (std::size_t frame = first; frame < last; ++frame)
        if ((samples[2 * frame] < 0) != (samples[2 * frame + 2] < 0)) ++crossings;
    // A period has two crossings: 441 of them in 0.5 s are 220.5 periods, which makes 441 Hz.
    EXPECT_NEAR(crossings / 2.0 / seconds, 441, 441 * 0.02);
}

TEST_F(SdlAudioDevice, FallsBackToTheDummyDriver) {
    // SDL knows no such driver, so its audio cannot start with it and open() has to try again with
    // another.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ASSERT_TRUE(audio_.open());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    const int handle = audio_.loadSoundMem(sineWav("tone.wav", 3).c_str(), 1);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(audio_.playSoundMem(handle, 1, 1), 0);
    // The dummy driver has no device behind it but keeps the mixer running, so playing works as
    // usual.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioDevice, OpensTwiceAndClosesTwiceSafely) {
    ASSERT_TRUE(audio_.open());
    // SDL counts how often a subsystem is started, so a second open() must not start it again, or
    // the check after close() would still find audio running.
    ASSERT_TRUE(audio_.open());
    audio_.close();
    // The second close() finds nothing open and has to leave SDL's count alone.
    audio_.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the subsystem it started is shut again";
    ASSERT_TRUE(audio_.open());
    EXPECT_GT(audio_.loadSoundMem(sineWav("tone.wav", 0.2).c_str(), 1), 0);
}

}  // namespace
