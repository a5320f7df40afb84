#include "tx/DxLib.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/DxLib.h"
#include "tx/Console.h"
#include "tx/Error.h"

namespace tx {

namespace {

constexpr int initialRecords = 100;
constexpr int growthRecords = 200;
constexpr std::size_t textRoom = 512;

// A layer's records live in blocks that never move once made: growing adds a
// block, so records already queued stay where they are and are not copied.
struct Block {
    std::unique_ptr<QUEUE_DRAWING[]> records;
    // The texts of text records, by the same index: kept apart so that the
    // records stay small for the many that have none.
    std::unique_ptr<std::string[]> texts;
    int size = 0;
};

struct Layer {
    // Slots beyond the count stay allocated so later frames reuse them.
    std::vector<Block> blocks;
    int capacity = 0;
    // The block the tail's slots are in; meaningless before the first record.
    std::size_t block = 0;

    void addBlock(int size) {
        const auto n = static_cast<std::size_t>(size);
        blocks.push_back(Block{std::make_unique<QUEUE_DRAWING[]>(n), std::make_unique<std::string[]>(n), size});
        capacity += size;
    }
};

Layer layers[QUEUE_LAYERS];
int loadCount = 0;
int deleteCount = 0;
FlushStop flushStop = nullptr;
void* flushStopContext = nullptr;

void rewind(int layer) {
    layers[layer].block = 0;
    detail::queueTails[layer] = {};
}

int checkedLayer(int layer, int line) {
    if (layer < 0 || layer >= QUEUE_LAYERS) raiseIndexError("tx.DxLib", line);
    return layer;
}

// The current block is used up: on to the next one, growing the layer first
// when it is full.
[[gnu::noinline]] void nextBlock(int layer) {
    Layer& l = layers[layer];
    detail::QueueTail& tail = detail::queueTails[layer];
    if (tail.count >= l.capacity) {
        consoleLine("over drawing queue. %d", l.capacity);
        l.addBlock(growthRecords);
    }
    l.block = tail.next == nullptr ? 0 : l.block + 1;
    Block& b = l.blocks[l.block];
    tail.next = b.records.get();
    tail.end = tail.next + b.size;
}

// A bad layer raises; a layer without room in its current block gets it.
void makeRoom(int layer, int line) {
    const detail::QueueTail& tail = detail::queueTails[checkedLayer(layer, line)];
    if (tail.next == tail.end) nextBlock(layer);
}

QUEUE_DRAWING& reserve(int layer, int line) {
    makeRoom(layer, line);
    return detail::takeQueued(layer);
}

}  // namespace

int dxInit() {
    for (Layer& l : layers)
        if (l.capacity < initialRecords) l.addBlock(initialRecords - l.capacity);
    return DxLib_Init();
}

void dxEnd() {
    consoleLine("graph load:%d delete:%d", loadCount, deleteCount);
    DxLib_End();
}

namespace detail {

QueueTail queueTails[QUEUE_LAYERS];

// With room made, the inline call takes its common path.
int queueGraphSlow(int layer, int x, int y, double exRate, double angle, int handle, int transFlag, int turnFlag,
                   int blendMode, int blendParam, int bright) {
    makeRoom(layer, __LINE__);
    return queueGraph(layer, x, y, exRate, angle, handle, transFlag, turnFlag, blendMode, blendParam, bright);
}

int queueBoxSlow(int layer, int x1, int y1, int x2, int y2, std::uint32_t color, int fillFlag, int blendMode,
                 int blendParam, int bright) {
    makeRoom(layer, __LINE__);
    return queueBox(layer, x1, y1, x2, y2, color, fillFlag, blendMode, blendParam, bright);
}

}  // namespace detail

int queueText(int layer, int x, int y, int fontSize, std::string_view text, std::uint32_t color,
              std::uint32_t edgeColor, int blendMode, int blendParam, int bright) {
    QUEUE_DRAWING& r = reserve(layer, __LINE__);
    const Block& block = layers[layer].blocks[layers[layer].block];
    std::string& buffer = block.texts[static_cast<std::size_t>(&r - block.records.get())];
    // Room for a whole line at once, so that a text revealed a character a
    // frame does not regrow the buffer step by step.
    if (buffer.capacity() < std::max(text.size(), textRoom))
        buffer.reserve(std::max({text.size(), 2 * buffer.capacity(), textRoom}));
    buffer.assign(text);
    detail::setHead(r, DRAWING_TEXT, blendMode, blendParam, bright);
    r.text = {x, y, fontSize, color, edgeColor, buffer.c_str()};
    return 1;
}

int textWidth(std::string_view text, int fontSize) {
    // Kept from call to call: a scene that centres a line every frame allocates nothing.
    static std::string terminated;
    terminated.assign(text);
    return GetDrawStringWidth(terminated.c_str(), fontSize);
}

void issue(const QUEUE_DRAWING& r) {
    SetDrawBright(r.bright, r.bright, r.bright);
    SetDrawBlendMode(r.blendMode, r.blendParam);
    switch (r.type) {
    case DRAWING_GRAPH:
        DrawRotaGraph(r.graph.x, r.graph.y, r.graph.exRate, r.graph.angle, r.graph.handle, r.graph.transFlag,
                      r.graph.turnFlag);
        break;
    case DRAWING_BOX:
        DrawBox(r.box.x1, r.box.y1, r.box.x2, r.box.y2, r.box.color, r.box.fillFlag);
        break;
    case DRAWING_TEXT:
        // A size of 0 or less keeps whatever an earlier text set.
        if (r.text.fontSize > 0) SetFontSize(r.text.fontSize);
        DrawString(r.text.x, r.text.y, r.text.string, r.text.color, r.text.edgeColor);
        break;
    }
}

void setFlushStop(FlushStop stop, void* context) {
    flushStop = stop;
    flushStopContext = context;
}

int flushQueue() {
    int untilAsked = FLUSH_STOP_EVERY;
    bool stopped = false;
    for (int layer = 0; layer < QUEUE_LAYERS; ++layer) {
        const Layer& l = layers[layer];
        int left = stopped ? 0 : detail::queueTails[layer].count;
        for (std::size_t b = 0; left > 0; ++b) {
            const Block& block = l.blocks[b];
            const int n = left < block.size ? left : block.size;
            for (int i = 0; i < n && !stopped; ++i) {
                issue(block.records[static_cast<std::size_t>(i)]);
                if (flushStop && --untilAsked == 0) {
                    untilAsked = FLUSH_STOP_EVERY;
                    stopped = flushStop(flushStopContext);
                }
            }
            left = stopped ? 0 : left - n;
        }
        rewind(layer);
    }
    return 1;
}

int loadGraph(const std::string& fileName, int notUse3DFlag) {
    // Counted before the load so that failed loads show in the balance too.
    ++loadCount;
    return LoadGraph(fileName.c_str(), notUse3DFlag);
}

int deleteGraph(int handle, int logOutFlag) {
    ++deleteCount;
    return DeleteGraph(handle, logOutFlag);
}

int derivationGraph(int srcX, int srcY, int width, int height, int srcHandle) {
    ++loadCount;
    return DerivationGraph(srcX, srcY, width, height, srcHandle);
}

void seedRandom(int seed) { SRand(seed); }

int graphLoadCount() { return loadCount; }
int graphDeleteCount() { return deleteCount; }
int queuedCount(int layer) { return detail::queueTails[checkedLayer(layer, __LINE__)].count; }
int queueCapacity(int layer) { return layers[checkedLayer(layer, __LINE__)].capacity; }

const QUEUE_DRAWING* queuedRecord(int layer, int index) {
    const Layer& l = layers[checkedLayer(layer, __LINE__)];
    if (index < 0 || index >= detail::queueTails[layer].count) return nullptr;
    for (const Block& block : l.blocks) {
        if (index < block.size) return &block.records[static_cast<std::size_t>(index)];
        index -= block.size;
    }
    return nullptr;
}

void resetDrawQueue() {
    for (int layer = 0; layer < QUEUE_LAYERS; ++layer) {
        layers[layer] = Layer{};
        rewind(layer);
    }
    loadCount = 0;
    deleteCount = 0;
    setFlushStop(nullptr, nullptr);
}

}  // namespace tx
