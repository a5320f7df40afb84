// The data set the build generates: every file the title scene names is
// there, loads, fits the layout and looks the way the scene needs it to.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlVideo.h"

namespace {

const std::string kData = TX_ASSET_DATA_DIR;

std::string numbered(const char* format, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// An image as straight 8-bit RGBA, whatever the file's own format.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
    // Perceived brightness weighted by coverage, 0..255.
    double meanLuma() const {
        double sum = 0, weight = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = at(x, y);
                const double a = p[3] / 255.0;
                sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * a;
                weight += a;
            }
        }
        return weight > 0 ? sum / weight : 0;
    }
};

Image load(const std::string& name) {
    Image img;
    const std::string path = kData + "/img/" + name + ".png";
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return img;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    img.w = rgba->w;
    img.h = rgba->h;
    img.px.resize(static_cast<size_t>(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, img.w * 4,
                    &img.px[static_cast<size_t>(y) * img.w * 4]);
    }
    SDL_FreeSurface(rgba);
    return img;
}

// Mean absolute difference of premultiplied colour between two columns.
double columnDifference(const Image& a, int xa, const Image& b, int xb) {
    double sum = 0;
    for (int y = 0; y < a.h; ++y) {
        const uint8_t* p = a.at(xa, y);
        const uint8_t* q = b.at(xb, y);
        for (int c = 0; c < 3; ++c) sum += std::abs(p[c] * p[3] / 255.0 - q[c] * q[3] / 255.0);
        sum += std::abs(p[3] - q[3]);
    }
    return sum / (a.h * 4.0);
}

// Mean absolute per-channel difference of two same-sized images.
double imageDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); ++i) sum += std::abs(a.px[i] - b.px[i]);
    return sum / static_cast<double>(a.px.size());
}

class SdlImages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        SDL_Quit();
    }
};

// ---- Every picture of the data set at once holds a small part of the
// pixels images may hold together: the gallery loads them all, the demo some.
TEST_F(SdlImages, EveryPictureTogetherTakesUnderAQuarterOfTheBudgetForImages) {
    std::int64_t pixels = 0;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/img")) {
        const Image image = load(entry.path().stem().string());
        pixels += std::int64_t{image.w} * image.h;
        ++pictures;
    }
    EXPECT_GE(pictures, 38);
    EXPECT_LT(pixels * 4, platform::SdlVideo::kDefaultPixelBudget) << pixels << " pixels in " << pictures << " pictures";
}

// ---- Every image exists and has a size that fits where the scene draws it.

struct SizeCase {
    std::string name;
    int minW, maxW, minH, maxH;
};

std::vector<SizeCase> sizeCases() {
    std::vector<SizeCase> cases{
        {"title_back", 800, 800, 600, 600},  // the whole screen
        {"logo", 200, 800, 60, 600},         // centred on the screen
        {"ptcl", 8, 128, 8, 128},            // a small dot, scaled 0.2..0.6
    };
    for (int n = 1; n <= 7; ++n) {
        // Between the belts at y 20 and y 580, at most 640 x 480.
        cases.push_back({numbered("album0%d", n), 320, 640, 240, 480});
        // About 80 px, and no wider than the 88 px spacing of the buttons.
        cases.push_back({numbered("s_album0%d", n), 64, 88, 64, 88});
        cases.push_back({numbered("s_album0%d_on", n), 64, 88, 64, 88});
        cases.push_back({numbered("title%02d", n), 160, 800, 24, 200});
        // Centred on y 20 and y 580; three side by side must cover the
        // 800 px row at every phase of their wrap-around (w > 400).
        cases.push_back({numbered("belt%02d", n), 402, 800, 16, 40});
    }
    return cases;
}

using ImageSizes = SdlImages;

TEST_F(ImageSizes, EveryNamedImageLoadsWithinItsLayoutLimits) {
    for (const SizeCase& c : sizeCases()) {
        SCOPED_TRACE(c.name);
        const Image img = load(c.name);
        EXPECT_GE(img.w, c.minW);
        EXPECT_LE(img.w, c.maxW);
        EXPECT_GE(img.h, c.minH);
        EXPECT_LE(img.h, c.maxH);
    }
}

// A sprite keeps the size of its first image, so every album picture,
// belt and button must share one size.
TEST_F(ImageSizes, ImagesThatShareASpriteHaveOneSize) {
    for (const char* format : {"album0%d", "belt%02d", "s_album0%d", "s_album0%d_on"}) {
        const Image first = load(numbered(format, 1));
        for (int n = 2; n <= 7; ++n) {
            SCOPED_TRACE(numbered(format, n));
            const Image img = load(numbered(format, n));
            EXPECT_EQ(img.w, first.w);
            EXPECT_EQ(img.h, first.h);
        }
    }
    const Image normal = load("s_album01"), hover = load("s_album01_on");
    EXPECT_EQ(normal.w, hover.w);
    EXPECT_EQ(normal.h, hover.h);
}

// ---- Belts tile: the right edge runs on into the left edge.

using BeltTiling = SdlImages;

TEST_F(BeltTiling, LeftColumnContinuesTheRightColumn) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(numbered("belt%02d", n));
        const Image belt = load(numbered("belt%02d", n));
        ASSERT_GT(belt.w, 2);
        std::vector<double> inner;
        for (int x = 0; x + 1 < belt.w; ++x) inner.push_back(columnDifference(belt, x, belt, x + 1));
        std::nth_element(inner.begin(), inner.begin() + inner.size() / 2, inner.end());
        const double typical = inner[inner.size() / 2];
        const double seam = columnDifference(belt, belt.w - 1, belt, 0);
        EXPECT_LE(seam, 3.0 * typical + 2.0) << "typical neighbour difference " << typical;
    }
}

TEST_F(BeltTiling, BeltsAreNotBlank) {
    // A seamless strip must still show something: it carries the album's name.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(numbered("belt%02d", n));
        const Image belt = load(numbered("belt%02d", n));
        double lo = 255, hi = 0;
        for (int y = 0; y < belt.h; ++y) {
            for (int x = 0; x < belt.w; ++x) {
                const uint8_t* p = belt.at(x, y);
                const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                lo = std::min(lo, l), hi = std::max(hi, l);
            }
        }
        EXPECT_GT(hi - lo, 100.0);
    }
}

// ---- Overlays are transparent where they must not cover what lies below.

using Transparency = SdlImages;

TEST_F(Transparency, ParticleIsASoftDotWithClearCorners) {
    const Image p = load("ptcl");
    for (int x : {0, p.w - 1}) {
        for (int y : {0, p.h - 1}) EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;
    }
    EXPECT_GT(p.alpha(p.w / 2, p.h / 2), 200);
    // Soft: alpha falls off through many levels, not in one step.
    std::vector<bool> seen(256, false);
    for (int x = p.w / 2; x < p.w; ++x) seen[static_cast<size_t>(p.alpha(x, p.h / 2))] = true;
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 10);
    // White, so the scene's blending alone sets its look.
    const uint8_t* c = p.at(p.w / 2, p.h / 2);
    EXPECT_GT(std::min({c[0], c[1], c[2]}), 240);
}

TEST_F(Transparency, OverlaysHaveClearCornersAndSolidContent) {
    std::vector<std::string> names{"logo"};
    for (int n = 1; n <= 7; ++n) {
        names.push_back(numbered("s_album0%d", n));
        names.push_back(numbered("s_album0%d_on", n));
        names.push_back(numbered("title%02d", n));
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Image img = load(name);
        for (int x : {0, img.w - 1}) {
            for (int y : {0, img.h - 1}) EXPECT_EQ(img.alpha(x, y), 0) << x << "," << y;
        }
        int solid = 0;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) solid += img.alpha(x, y) == 255;
        }
        EXPECT_GT(solid, img.w * img.h / 50);
    }
}

TEST_F(Transparency, FullViewsAreOpaque) {
    std::vector<std::string> names{"title_back"};
    for (int n = 1; n <= 7; ++n) names.push_back(numbered("album0%d", n));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Image img = load(name);
        int clear = 0;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) clear += img.alpha(x, y) != 255;
        }
        EXPECT_EQ(clear, 0);
    }
}

// ---- The pictures are each their own.

using Distinctness = SdlImages;

TEST_F(Distinctness, AlbumPicturesDifferPairwise) {
    std::vector<Image> albums;
    for (int n = 1; n <= 7; ++n) albums.push_back(load(numbered("album0%d", n)));
    for (size_t i = 0; i < albums.size(); ++i) {
        for (size_t j = i + 1; j < albums.size(); ++j) {
            EXPECT_GT(imageDifference(albums[i], albums[j]), 20.0) << "albums " << i + 1 << " and " << j + 1;
        }
    }
}

TEST_F(Distinctness, PicturesAreNotFlat) {
    // A picture has detail: many colours and edges, not a fill or a plain gradient.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(numbered("album0%d", n));
        const Image img = load(numbered("album0%d", n));
        std::vector<bool> seen(1 << 15, false);
        int edges = 0;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                const uint8_t* p = img.at(x, y);
                seen[static_cast<size_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3))] = true;
                if (x + 1 < img.w) {
                    const uint8_t* q = img.at(x + 1, y);
                    edges += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
                }
            }
        }
        EXPECT_GT(std::count(seen.begin(), seen.end(), true), 300);
        EXPECT_GT(edges, img.w * img.h / 200) << "edges " << edges;
    }
}

TEST_F(Distinctness, TitlesAndButtonsDifferPerAlbum) {
    for (const char* format : {"title%02d", "belt%02d", "s_album0%d"}) {
        for (int i = 1; i <= 7; ++i) {
            for (int j = i + 1; j <= 7; ++j) {
                const Image a = load(numbered(format, i)), b = load(numbered(format, j));
                if (a.w != b.w || a.h != b.h) continue;  // different sizes differ anyway
                EXPECT_GT(imageDifference(a, b), 2.0) << numbered(format, i) << " vs " << numbered(format, j);
            }
        }
    }
}

TEST_F(Distinctness, HoverButtonsAreBrighter) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const Image normal = load(numbered("s_album0%d", n)), hover = load(numbered("s_album0%d_on", n));
        EXPECT_GT(hover.meanLuma(), normal.meanLuma() + 12.0);
    }
}

TEST_F(Distinctness, ButtonShowsItsAlbum) {
    // The button's centre is a miniature of its own album: closer in colour
    // to that picture than to any other.
    std::vector<Image> albums;
    for (int n = 1; n <= 7; ++n) albums.push_back(load(numbered("album0%d", n)));
    auto meanRgb = [](const Image& img, int x0, int y0, int x1, int y1) {
        std::array<double, 3> m{0, 0, 0};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                for (int c = 0; c < 3; ++c) m[static_cast<size_t>(c)] += img.at(x, y)[c];
            }
        }
        for (double& v : m) v /= static_cast<double>((x1 - x0) * (y1 - y0));
        return m;
    };
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const Image button = load(numbered("s_album0%d", n));
        const auto b = meanRgb(button, button.w / 4, button.h / 4, button.w * 3 / 4, button.h * 3 / 4);
        int best = -1;
        double bestDistance = 1e9;
        for (int k = 0; k < 7; ++k) {
            const Image& a = albums[static_cast<size_t>(k)];
            const auto m = meanRgb(a, (a.w - a.h) / 2 + a.h / 4, a.h / 4, (a.w - a.h) / 2 + a.h * 3 / 4, a.h * 3 / 4);
            const double d = std::hypot(m[0] - b[0], m[1] - b[1], m[2] - b[2]);
            if (d < bestDistance) bestDistance = d, best = k + 1;
        }
        EXPECT_EQ(best, n);
    }
}

// ---- Sounds and music.

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Headless unless the caller chose a driver.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decoded to the mixer's 44.1 kHz stereo 16-bit.
    static std::vector<int16_t> decode(const std::string& path) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            ADD_FAILURE() << "cannot load " << path << ": " << Mix_GetError();
            return {};
        }
        std::vector<int16_t> out(c->alen / 2);
        std::copy_n(reinterpret_cast<const int16_t*>(c->abuf), out.size(), out.data());
        Mix_FreeChunk(c);
        return out;
    }

    static double seconds(const std::vector<int16_t>& s) { return static_cast<double>(s.size()) / 2.0 / 44100.0; }

    // RMS of the loudest 50 ms window between two times, 0..32767.
    static double loudest(const std::vector<int16_t>& s, double from, double to) {
        const size_t window = 44100 / 20 * 2;
        double peak = 0;
        for (size_t at = static_cast<size_t>(from * 44100) * 2; at + window <= std::min(s.size(), static_cast<size_t>(to * 44100) * 2);
             at += window) {
            double sum = 0;
            for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(s[i]) * s[i];
            peak = std::max(peak, std::sqrt(sum / window));
        }
        return peak;
    }
};

struct WavHeader {
    int format = 0, channels = 0, rate = 0, bits = 0;
};

WavHeader readHeader(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b(44);
    f.read(reinterpret_cast<char*>(b.data()), 44);
    auto u16 = [&](size_t o) { return b[o] | b[o + 1] << 8; };
    auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    if (!f || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") return {};
    return {u16(20), u16(22), u32(24), u16(34)};
}

using SoundEffects = Audio;

TEST_F(SoundEffects, EffectsAreShortAudible16BitPcm) {
    for (const char* name : {"PageA@22.wav", "doorlock2.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = kData + "/snd/" + name;
        const WavHeader h = readHeader(path);
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.bits, 16);
        EXPECT_GE(h.channels, 1);
        EXPECT_LE(h.channels, 2);
        const std::vector<int16_t> s = decode(path);
        EXPECT_GT(seconds(s), 0.15);
        EXPECT_LT(seconds(s), 2.0);
        // Heard at once: loud within the first 0.3 s, as a click's answer must be.
        EXPECT_GT(loudest(s, 0.0, 0.3), 2000.0);
        // And it dies away instead of ending in a click.
        EXPECT_LT(loudest(s, seconds(s) - 0.05, seconds(s)), 300.0);
    }
}

TEST_F(SoundEffects, PageAndDoorSoundDifferent) {
    const std::vector<int16_t> page = decode(kData + "/snd/PageA@22.wav");
    const std::vector<int16_t> door = decode(kData + "/snd/doorlock2.wav");
    EXPECT_NE(seconds(page), seconds(door));
    // The lock has two events (key, then bolt) with a quieter turn between.
    const double key = loudest(door, 0.0, 0.05), turn = loudest(door, 0.1, 0.25), bolt = loudest(door, 0.28, 0.4);
    EXPECT_GT(key, 2.0 * turn);
    EXPECT_GT(bolt, 2.0 * turn);
}

using TitleMusic = Audio;

TEST_F(TitleMusic, LoadsAndLastsAtLeastThirtySeconds) {
    const std::string path = kData + "/bgm/ttttB.mp3";
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3);
    const double duration = Mix_MusicDuration(m);
    Mix_FreeMusic(m);
    EXPECT_GE(duration, 30.0);
    EXPECT_LE(duration, 60.0);
}

TEST_F(TitleMusic, IsAudibleFromTheFirstSecondToNearTheEnd) {
    const std::vector<int16_t> s = decode(kData + "/bgm/ttttB.mp3");
    ASSERT_GT(seconds(s), 30.0);
    EXPECT_GT(loudest(s, 0.0, 0.5), 1500.0);
    EXPECT_GT(loudest(s, 0.5, 1.0), 1500.0);
    // No silent gaps anywhere in the body of the piece.
    for (double t = 0; t + 1.0 < seconds(s) - 3.0; t += 1.0) EXPECT_GT(loudest(s, t, t + 1.0), 1000.0) << "at " << t << " s";
}

TEST_F(TitleMusic, IsStereoAndNotTheSameOnBothSides) {
    const std::vector<int16_t> s = decode(kData + "/bgm/ttttB.mp3");
    double diff = 0, level = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        diff += std::abs(s[i] - s[i + 1]);
        level += std::abs(s[i]) + std::abs(s[i + 1]);
    }
    EXPECT_GT(diff, 0.05 * level);
}

TEST(TitleMusicFile, Is44100HzStereoMpeg1Layer3) {
    std::ifstream f(kData + "/bgm/ttttB.mp3", std::ios::binary);
    uint8_t h[4] = {};
    ASSERT_TRUE(f.read(reinterpret_cast<char*>(h), 4));
    EXPECT_EQ(h[0], 0xFF);
    EXPECT_EQ(h[1] & 0xFE, 0xFA);        // frame sync, MPEG-1, layer III
    EXPECT_EQ((h[2] >> 2) & 0x3, 0);     // 44100 Hz
    EXPECT_NE((h[3] >> 6) & 0x3, 3);     // not mono
}

}  // namespace
