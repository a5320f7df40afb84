/*
 * Writes WAV files with WavWriter and loads them again through SDL, so a separate reader judges
 * the header and the samples. Scaling by normalize is checked in memory, without a file.
 */
#include "tools/assets/WavWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/Process.h"

namespace fs = std::filesystem;
using tx::assets::WavWriter;

namespace {

class WavRoundTrip : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    void SetUp() override { path_ = fs::temp_directory_path() / ("tx_wav_" + std::to_string(testsupport::processId()) + ".wav"); }
    void TearDown() override { fs::remove(path_); }

    // What SDL reads back from the file.
    std::vector<int16_t> readBack(SDL_AudioSpec& format) {
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path_.string().c_str(), &format, &buf, &len)) {
            ADD_FAILURE() << SDL_GetError();
            return {};
        }
        // SDL gives the length in bytes and a sample takes two, so the six samples of the first
        // test arrive as 12 bytes.
        std::vector<int16_t> out(len / 2);
        std::memcpy(out.data(), buf, len);
        // The buffer belongs to SDL and must go back through SDL_FreeWAV, after the copy is made.
        SDL_FreeWAV(buf);
        return out;
    }
    fs::path path_;
};

TEST_F(WavRoundTrip, SdlReadsRateChannelsAndSamples) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    ASSERT_TRUE(WavWriter::write(path_.string(), samples, 22050, 2));
    SDL_AudioSpec format{};
    const std::vector<int16_t> back = readBack(format);
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    ASSERT_EQ(back.size(), samples.size());
    // Full scale is 32767: 0.5 gives 16383.5, so the tolerance of 1 accepts rounding either way.
    const std::vector<int16_t> expected{0, 16384, -16384, 32767, -32767, 8192};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(back[i], expected[i], 1) << i;
}

TEST_F(WavRoundTrip, OutOfRangeSamplesClipInsteadOfWrapping) {
    ASSERT_TRUE(WavWriter::write(path_.string(), {1.7f, -3.0f}, 44100, 1));
    SDL_AudioSpec format{};
    const std::vector<int16_t> back = readBack(format);
    ASSERT_EQ(back.size(), 2u);
    // Unclipped, 1.7 would scale to about 55704, which wraps to a negative number in 16 bits.
    EXPECT_EQ(back[0], 32767);
    EXPECT_EQ(back[1], -32767);
}

TEST(WavWriterFailure, UnwritablePathReportsFailure) {
    EXPECT_FALSE(WavWriter::write("/nonexistent-dir/x.wav", {0.0f}, 44100, 1));
}

TEST(WavNormalize, LoudestSampleReachesThePeakAndShapeIsKept) {
    std::vector<float> s{0.1f, -0.4f, 0.2f};
    // The loudest sample is found by magnitude, here -0.4, so the gain is 0.8 / 0.4 = 2.
    WavWriter::normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(s[1], -0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    EXPECT_FLOAT_EQ(s[2], 0.4f);
    std::vector<float> silence(4, 0.0f);
    WavWriter::normalize(silence, 0.8f);  // nothing to scale: stays silent, no NaN
    for (float v : silence) EXPECT_EQ(v, 0.0f);
}

}  // namespace
