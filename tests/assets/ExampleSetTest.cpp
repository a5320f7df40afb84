// The example game's data set, made by the generator's `--set hello`: the
// files the example names, each looking and sounding the way it is used.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Process.h"
#include "tools/assets/ExampleSet.h"

namespace fs = std::filesystem;

namespace {

// Runs the generator as a process of its own and returns its exit status. The arguments are taken
// by value so that the tool's path can be put in front of them.
int run(std::vector<std::string> args) {
    args.insert(args.begin(), TX_ASSET_TOOL);
    return testsupport::runProcess(args, testsupport::Output::Discarded);
}

// Owns one image converted to RGBA byte order. If loading fails, s stays null, and at() and
// meanLuma() must not be called; the tests assert on s first.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& path) {
        if (SDL_Surface* raw = IMG_Load(path.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // A copy would free the same surface twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    const std::uint8_t* at(int x, int y) const {
        // Rows are stepped by pitch, which may be larger than width * 4.
        return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    }
    // Brightness from 0 to 255, weighted by alpha so that clear corners do not darken the result.
    // A fully transparent image gives 0 instead of a division by zero.
    double meanLuma() const {
        double sum = 0, weight = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const std::uint8_t* p = at(x, y);
                sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * p[3] / 255.0;
                weight += p[3] / 255.0;
            }
        return weight > 0 ? sum / weight : 0;
    }
};

// Runs the generator once for the whole suite, and the tests then only read the shared directory.
class ExampleSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("tx_example_set_" + std::to_string(testsupport::processId()));
        // Leftovers in the directory would break the exact comparison of its file list.
        fs::remove_all(dir_);
        status_ = run({"--set", "hello", dir_.string()});
        // The last argument 0 keeps a driver that is already set in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        SDL_Quit();
        fs::remove_all(dir_);
    }
    // The generator's status is checked here, so a failed run fails each test at its start instead
    // of through missing files.
    void SetUp() override { ASSERT_EQ(status_, 0); }

    static fs::path image(const char* name) { return dir_ / "img" / (std::string(name) + ".png"); }

    static inline fs::path dir_;
    // Starts as a failure, so it cannot be taken for a successful run before one has happened.
    static inline int status_ = -1;
};

TEST_F(ExampleSet, HoldsExactlyTheFilesTheExampleNames) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), dir_).generic_string());
    // Comparing whole sets catches surplus files as well as missing ones; generic_string gives
    // forward slashes on every platform.
    EXPECT_EQ(files, (std::set<std::string>{"img/ball.png", "img/button.png", "img/button_on.png", "snd/click.wav"}));
}

TEST_F(ExampleSet, TheBallIsRoundAndSolid) {
    const Picture ball(image("ball"));
    ASSERT_NE(ball.s, nullptr) << IMG_GetError();
    EXPECT_EQ(ball.s->w, 48);
    EXPECT_EQ(ball.s->h, 48);
    EXPECT_EQ(ball.at(0, 0)[3], 0);
    EXPECT_EQ(ball.at(47, 47)[3], 0);
    EXPECT_EQ(ball.at(24, 24)[3], 255);
}

TEST_F(ExampleSet, TheHoverButtonHasTheSameSizeAndIsBrighter) {
    const Picture normal(image("button")), hover(image("button_on"));
    ASSERT_NE(normal.s, nullptr);
    ASSERT_NE(hover.s, nullptr);
    EXPECT_EQ(normal.s->w, 160);
    EXPECT_EQ(normal.s->h, 48);
    EXPECT_EQ(hover.s->w, normal.s->w);
    EXPECT_EQ(hover.s->h, normal.s->h);
    EXPECT_GT(hover.meanLuma(), normal.meanLuma() + 12.0);
}

TEST_F(ExampleSet, TheClickIsHeardAtOnceAndDiesAway) {
    SDL_AudioSpec format;
    std::uint8_t* buffer = nullptr;
    std::uint32_t bytes = 0;
    ASSERT_NE(SDL_LoadWAV((dir_ / "snd" / "click.wav").string().c_str(), &format, &buffer, &bytes), nullptr) << SDL_GetError();
    // The cast to 16-bit samples below relies on this format.
    ASSERT_EQ(format.format, AUDIO_S16LSB);
    const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
    // Frames, not samples: 2 bytes per sample, then one sample per channel.
    const std::size_t n = bytes / 2 / format.channels;
    // RMS of the first channel between two times in seconds. The sum stops at n, so an end time
    // rounded past the last frame does not read beyond the buffer.
    auto rms = [&](double from, double to) {
        double sum = 0;
        const auto a = static_cast<std::size_t>(from * format.freq), b = static_cast<std::size_t>(to * format.freq);
        for (std::size_t i = a; i < b && i < n; ++i) sum += static_cast<double>(s[i * format.channels]) * s[i * format.channels];
        return std::sqrt(sum / static_cast<double>(b - a));
    };
    const double seconds = static_cast<double>(n) / format.freq;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);
    EXPECT_GT(rms(0.0, 0.05), 3000.0);
    // The last 30 ms must be nearly silent, at most a tenth of the level asked of the first 50 ms.
    EXPECT_LT(rms(seconds - 0.03, seconds), 300.0);
    SDL_FreeWAV(buffer);
}

// The falling-stars example's set, made by `--set stars`.
TEST(StarsSet, HoldsItsFilesAndAStarWhoseCornersAreEmpty) {
    const fs::path dir = fs::temp_directory_path() / ("tx_stars_set_" + std::to_string(testsupport::processId()));
    fs::remove_all(dir);
    ASSERT_EQ(run({"--set", "stars", dir.string()}), 0);
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), dir).generic_string());
    EXPECT_EQ(files, (std::set<std::string>{"bgm/night.mp3", "img/basket.png", "img/star.png", "snd/catch.wav",
                                            "snd/miss.wav"}));
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    {
        // The enclosing block frees the star's surface before SDL_Quit below.
        const Picture star(dir / "img" / "star.png");
        ASSERT_NE(star.s, nullptr) << IMG_GetError();
        EXPECT_EQ(star.s->w, 32);
        EXPECT_EQ(star.s->h, 32);
        // Of the 8 x 8 square a burst cuts by default, at (0, 20), little
        // shows; of the one in the middle, at (12, 12), nearly all.
        auto opaque = [&](int x0, int y0) {
            // Counts the nearly solid pixels among the 64 of a square, so the limits below are
            // under 6 and over 52 of 64.
            int n = 0;
            for (int y = y0; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 8; ++x) n += star.at(x, y)[3] > 200;
            return n;
        };
        EXPECT_LT(opaque(0, 20), 6);
        EXPECT_GT(opaque(12, 12), 52);
        EXPECT_GT(star.at(16, 16)[3], 240);
        EXPECT_GT(star.at(16, 1)[3], 0);  // the top point
        EXPECT_EQ(star.at(0, 0)[3], 0);
    }
    IMG_Quit();
    SDL_Quit();
    fs::remove_all(dir);
}

// The stars' music: a swell, then a part that loops with no quiet moment, so
// that a track played once falls silent where a looped one plays on.
TEST(StarsNight, SwellsThenLoopsWithoutAQuietMoment) {
    using tx::assets::ExampleSet;
    // Stereo samples, interleaved left and right, so there are two floats to a frame.
    const std::vector<float> samples = ExampleSet::night();
    // A twentieth of a second, 50 ms, in frames.
    const std::size_t window = ExampleSet::kNightRate / 20;
    const std::size_t frames = samples.size() / 2;
    EXPECT_EQ(frames, static_cast<std::size_t>(ExampleSet::kNightRate) * 5);
    auto rms = [&](std::size_t first) {
        double sum = 0;
        // The window is given in frames, hence the doubling to index samples; both channels go
        // into one sum.
        for (std::size_t i = 2 * first; i < 2 * (first + window); ++i) sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / double(2 * window));
    };
    // The loop point turned from milliseconds into frames. Multiplying before dividing keeps the
    // part below a whole second.
    const std::size_t loop = static_cast<std::size_t>(ExampleSet::kNightLoopMs) * ExampleSet::kNightRate / 1000;
    double quietest = 1.0;
    // Steps through whole windows from the loop point on; a remainder shorter than a window is not
    // measured.
    for (std::size_t at = loop; at + window <= frames; at += window) quietest = std::min(quietest, rms(at));
    EXPECT_GT(quietest, 0.05);
    // The swell is measured against the loop itself: its first 50 ms must stay below a third of
    // the loop's quietest window.
    EXPECT_LT(rms(0), quietest / 3) << "it starts soft";
}

TEST(ExampleSetName, AnUnknownSetIsAMisuseAndWritesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("tx_no_set_" + std::to_string(testsupport::processId()));
    // The directory has to be absent beforehand, or the last check could not show that neither run
    // created it.
    fs::remove_all(dir);
    EXPECT_EQ(run({"--set", "nosuch", dir.string()}), 2);
    // Here the name of the set is left out, so only the directory follows the option.
    EXPECT_EQ(run({"--set", dir.string()}), 2);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
