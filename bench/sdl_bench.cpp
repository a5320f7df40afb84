// A frame of pooled, alpha-blended, turning sprites through the whole engine
// on SDL's software renderer, against a plain SDL loop that draws the same
// texture with the same blend state at the same places. The two run frame
// about frame in one process, so both see the same machine.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "platform/sdl/SdlPlatform.h"
#include "tx/Console.h"
#include "tx/DxLib.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

class Quiet : public tx::ConsoleSink {
public:
    void line(const std::string&) override {}
};

std::string spritePath() {
    char* base = SDL_GetBasePath();
    std::string path = base ? base : "./";
    SDL_free(base);
    return path + "data/img/ptcl.png";
}

struct Placement {
    float x, y, angle, angleSpeed;
};

std::vector<Placement> placements(int n) {
    std::vector<Placement> out;
    for (int i = 0; i < n; ++i)
        out.push_back({static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 91) % kHeight),
                       static_cast<float>(i) * 0.1f, 0.02f});
    return out;
}

// What a program written straight on SDL does: the picture loaded as the
// engine loads it, a back buffer of the screen's size shown in the window.
class PlainLoop {
public:
    explicit PlainLoop(int n) : sprites_(placements(n)) {
        window_ = SDL_CreateWindow("plain", 0, 0, kWidth, kHeight, 0);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                        kHeight);
        SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
        SDL_Surface* loaded = IMG_Load(spritePath().c_str());
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        w_ = surface->w;
        h_ = surface->h;
        texture_ = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture_, 128);
    }
    ~PlainLoop() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyTexture(backBuffer_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }
    bool ok() const { return texture_ && backBuffer_; }

    void frame() {
        SDL_SetRenderTarget(renderer_, backBuffer_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (Placement& s : sprites_) {
            s.angle += s.angleSpeed;
            // The engine's own rounding of position and angle.
            const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
            const SDL_FRect target{static_cast<float>(x - w_ / 2.0), static_cast<float>(y - h_ / 2.0),
                                   static_cast<float>(w_), static_cast<float>(h_)};
            const double degrees = static_cast<double>(s.angle) * 180.0 / std::numbers::pi;
            SDL_RenderCopyExF(renderer_, texture_, nullptr, &target, degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, backBuffer_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    std::vector<Placement> sprites_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* backBuffer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
};

class EngineLoop {
public:
    explicit EngineLoop(int n) {
        platform::install(&sdl_);
        tx::setConsoleSink(&quiet_);
        tx::ChangeWindowMode(1);
        tx::SetGraphMode(kWidth, kHeight, 32, 60);
        tx::resetDrawQueue();
        ok_ = tx::dxInit() == 0;
        tx::SetDrawScreen(-2);
        image_ = tx::loadGraph(spritePath(), 0);
        tx::objPool.initPool(n);
        for (const Placement& p : placements(n)) {
            tx::Obj* sprite = tx::objPool.acquire();
            sprite->reset();
            sprite->layer = 1;
            sprite->x = p.x;
            sprite->y = p.y;
            sprite->angle = p.angle;
            sprite->angleSpeed = p.angleSpeed;
            sprite->alpha = 128;
            sprite->blendMode = tx::DX_BLENDMODE_ALPHA;
            sprite->hasImage = true;
            sprite->image = image_;
        }
        ok_ = ok_ && image_ > 0;
    }
    ~EngineLoop() {
        tx::objPool.releaseAll();
        tx::deleteGraph(image_, 0);
        tx::dxEnd();
        tx::resetDrawQueue();
        tx::setConsoleSink(nullptr);
        platform::install(nullptr);
    }
    bool ok() const { return ok_; }

    // What the main loop does in a drawn frame, less the input and the scene.
    void frame() {
        tx::objPool.updateAll();
        tx::objPool.drawAll();
        tx::ClearDrawScreen();
        tx::flushQueue();
        tx::ScreenFlip();
    }

private:
    Quiet quiet_;
    platform::SdlPlatform sdl_;
    int image_ = -1;
    bool ok_ = false;
};

// The middle of a set of figures (the mean of the two middle ones when even).
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

void BM_EngineOverPlainSdl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EngineLoop engine(n);
    PlainLoop plain(n);
    if (!engine.ok() || !plain.ok()) {
        state.SkipWithError("no headless renderer or no sprite picture");
        return;
    }
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    for (int i = 0; i < 3; ++i) {
        engine.frame();
        plain.frame();
    }
    // One engine frame and one plain frame a turn, side by side in time, in
    // turns about, so that neither always runs on a cache the other warmed.
    // The figures are medians over the turns: a turn the machine slowed down
    // (another process, a late wake-up) moves them no more than any other.
    std::vector<double> engineMs, plainMs, ratios;
    bool engineFirst = true;
    for (auto _ : state) {
        double ms[2] = {0, 0};  // engine, plain
        for (int part = 0; part < 2; ++part) {
            const bool engineNow = engineFirst == (part == 0);
            const auto start = Clock::now();
            if (engineNow)
                engine.frame();
            else
                plain.frame();
            ms[engineNow ? 0 : 1] = Ms(Clock::now() - start).count();
        }
        engineFirst = !engineFirst;
        engineMs.push_back(ms[0]);
        plainMs.push_back(ms[1]);
        ratios.push_back(ms[0] / ms[1]);
    }
    state.counters["turns"] = static_cast<double>(ratios.size());
    state.counters["engine_ms"] = median(engineMs);
    state.counters["plain_ms"] = median(plainMs);
    state.counters["ratio"] = median(ratios);
}
// A frame here is nearly all SDL's own work, and one frame of either loop
// differs from the next by a few percent: enough turns for steady medians,
// an even number so that both orders count alike.
BENCHMARK(BM_EngineOverPlainSdl)->Arg(1000)->Iterations(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverPlainSdl)->Arg(5000)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless, on the software renderer, whatever the caller's session has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
