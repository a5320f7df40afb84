/*
 * Generates test images and tones from values the caller picks, and encodes them in memory or on
 * disk. Samples from sine() can go to wavBytes() or mp3Bytes(), which return a complete encoded
 * stream as a byte string and leave saving it to the caller, while writePng() writes its file
 * directly. The functions share no state.
 */
#pragma once
// Helpers shared by the SDL backend tests: a scratch directory and test
// images written with SDL itself.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Environment.h"
#include "tests/support/TempDir.h"

namespace sdltest {

class TempDir : public testsupport::TempDir {
public:
    TempDir() : testsupport::TempDir("tx-platform-test") {}
};

// Writes a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB.
inline bool writePng(const std::string& path, int width, int height,
                     const std::function<std::uint32_t(int, int)>& pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        // Pitch counts bytes and may exceed width * 4, so the row offset is added to a byte
        // pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = pixel(x, y);
    }
    // The result is held so the surface is freed whether or not saving succeeds.
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

using testsupport::ScopedEnv;

// --- Sound files ---------------------------------------------------------------

inline constexpr double kPi = 3.14159265358979323846;

// Mono 16-bit samples of a sine tone.
inline std::vector<std::int16_t> sine(double seconds, double frequency, int rate, double amplitude = 12000) {
    // A fractional sample is cut off. The amplitude must stay within 32767 for the values to fit
    // 16 bits.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * kPi * frequency * double(i) / rate));
    return samples;
}

inline void putLe(std::string& out, std::uint32_t value, int bytes) {
    // Low byte first whatever the host order: 44100 (0xAC44) in two bytes becomes 44 AC.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string wavBytes(const std::vector<std::int16_t>& mono, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples give 200
    // data bytes, 236 here and 244 in total.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame and bits per sample; all three must agree with 16-bit
    // mono.
    putLe(out, static_cast<std::uint32_t>(rate * 2), 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataBytes, 4);
    for (std::int16_t s : mono) putLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

// Encoded with lame, as the data set is.
inline std::string mp3Bytes(const std::vector<std::int16_t>& mono, int rate) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    EXPECT_GE(lame_init_params(lame), 0);
    std::vector<std::int16_t> samples = mono;
    // Room for lame's worst case of 1.25 bytes per sample plus 7200, and another 7200 for the
    // flush.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 7200);
    int size = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                  out.data(), static_cast<int>(out.size()));
    EXPECT_GE(size, 0);
    // Lame holds back unfinished frames; without the flush, appended after the first size bytes,
    // the sound's end would be lost.
    const int tail = lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
    EXPECT_GE(tail, 0);
    lame_close(lame);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(size + tail));
}

// Red, green and blue of a 0xRRGGBB pixel.
inline int red(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
// The mask drops the channel above: 0x123456 shifts to 0x1234 and leaves 0x34.
inline int green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
inline int blue(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

}  // namespace sdltest
