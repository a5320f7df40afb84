// The engine's own cost, against the do-nothing backend: pooled sprites
// updated, queued and flushed, and a first frame that grows the draw queue.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "objects/Obj.h"
#include "platform/Platform.h"
#include "tx/Console.h"
#include "tx/DxLib.h"

namespace {

// Keeps the lines a growing queue prints, as a terminal would show them,
// without the terminal's own cost in the figure.
class KeptLines : public tx::ConsoleSink {
public:
    void line(const std::string& text) override {
        if (lines.size() < lines.capacity()) lines.push_back(text);
    }
    std::vector<std::string> lines;
};

// Sprites as the gallery's particles are: an image, alpha-blended, turning.
void fillPool(int n) {
    tx::objPool.releaseAll();
    tx::objPool.initPool(n);
    for (int i = 0; i < n; ++i) {
        tx::Obj* sprite = tx::objPool.acquire();
        sprite->reset();
        sprite->layer = 1;
        sprite->x = static_cast<float>(i % 800);
        sprite->y = static_cast<float>((i * 7) % 600);
        sprite->angleSpeed = 0.01f;
        sprite->alpha = 128;
        sprite->blendMode = tx::DX_BLENDMODE_ALPHA;
        sprite->hasImage = true;
        sprite->image = 1;
    }
}

void BM_EngineSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tx::resetDrawQueue();
    tx::dxInit();
    KeptLines lines;
    tx::setConsoleSink(&lines);
    fillPool(n);
    // One frame first, so that the layer has its size.
    tx::objPool.updateAll();
    tx::objPool.drawAll();
    tx::flushQueue();
    for (auto _ : state) {
        tx::objPool.updateAll();
        tx::objPool.drawAll();
        tx::flushQueue();
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    tx::objPool.releaseAll();
    tx::setConsoleSink(nullptr);
    tx::resetDrawQueue();
}
BENCHMARK(BM_EngineSprites)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kRecords = 20000;

void queueRecords() {
    for (int i = 0; i < kRecords; ++i)
        tx::queueGraph(1, i % 800, i % 600, 1.0, 0.5, 1, 1, 0, tx::DX_BLENDMODE_ALPHA, 128, 255);
}

// A first frame: every layer starts with its 100 records and grows as it fills.
void BM_QueueFirstFrame(benchmark::State& state) {
    KeptLines lines;
    lines.lines.reserve(200);
    tx::setConsoleSink(&lines);
    for (auto _ : state) {
        state.PauseTiming();
        tx::resetDrawQueue();
        tx::dxInit();
        lines.lines.clear();
        state.ResumeTiming();
        queueRecords();
        tx::flushQueue();
    }
    state.counters["lines"] = static_cast<double>(lines.lines.size());
    tx::setConsoleSink(nullptr);
    tx::resetDrawQueue();
}
BENCHMARK(BM_QueueFirstFrame)->Unit(benchmark::kMicrosecond);

// The same records once the layer has grown.
void BM_QueueSteadyFrame(benchmark::State& state) {
    KeptLines lines;
    tx::setConsoleSink(&lines);
    tx::resetDrawQueue();
    tx::dxInit();
    queueRecords();
    tx::flushQueue();
    for (auto _ : state) {
        queueRecords();
        tx::flushQueue();
    }
    tx::setConsoleSink(nullptr);
    tx::resetDrawQueue();
}
BENCHMARK(BM_QueueSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
