#include "tx/DxLib.h"

#include <utility>
#include <vector>

#include "platform/DxLib.h"
#include "tx/Console.h"
#include "tx/Error.h"

namespace tx {

namespace {

constexpr int initialRecords = 100;
constexpr int growthRecords = 200;

struct Layer {
    // Slots beyond `count` stay allocated so later frames reuse them.
    std::vector<QUEUE_DRAWING> records;
    int count = 0;
};

Layer layers[QUEUE_LAYERS];
int loadCount = 0;
int deleteCount = 0;

Layer& layerAt(int layer, int line) {
    if (layer < 0 || layer >= QUEUE_LAYERS) raiseIndexError("tx.DxLib", line);
    return layers[layer];
}

QUEUE_DRAWING& reserve(int layer, int line) {
    Layer& l = layerAt(layer, line);
    const int size = static_cast<int>(l.records.size());
    if (l.count >= size) {
        consoleLine("over drawing queue. %d", size);
        // Exactly 200 more: resize alone may double the storage behind the layer.
        l.records.reserve(static_cast<std::size_t>(size) + growthRecords);
        l.records.resize(static_cast<std::size_t>(size) + growthRecords);
    }
    return l.records[static_cast<std::size_t>(l.count++)];
}

void setHead(QUEUE_DRAWING& r, DRAWING_TYPE type, int blendMode, int blendParam, int bright) {
    r.type = type;
    r.blendMode = blendMode;
    r.blendParam = blendParam;
    r.bright = bright;
}

}  // namespace

int dxInit() {
    for (Layer& l : layers) {
        if (l.records.size() >= static_cast<std::size_t>(initialRecords)) continue;
        l.records.reserve(initialRecords);
        l.records.resize(initialRecords);
    }
    return DxLib_Init();
}

void dxEnd() {
    consoleLine("graph load:%d delete:%d", loadCount, deleteCount);
    DxLib_End();
}

int queueGraph(int layer, int x, int y, double exRate, double angle, int handle, int transFlag,
               int turnFlag, int blendMode, int blendParam, int bright) {
    QUEUE_DRAWING& r = reserve(layer, __LINE__);
    setHead(r, DRAWING_GRAPH, blendMode, blendParam, bright);
    r.graph = {x, y, exRate, angle, handle, transFlag, turnFlag};
    return 1;
}

int queueBox(int layer, int x1, int y1, int x2, int y2, std::uint32_t color, int fillFlag,
             int blendMode, int blendParam, int bright) {
    QUEUE_DRAWING& r = reserve(layer, __LINE__);
    setHead(r, DRAWING_BOX, blendMode, blendParam, bright);
    r.box = {x1, y1, x2, y2, color, fillFlag};
    return 1;
}

int queueText(int layer, int x, int y, int fontSize, std::string text, std::uint32_t color,
              std::uint32_t edgeColor, int blendMode, int blendParam, int bright) {
    QUEUE_DRAWING& r = reserve(layer, __LINE__);
    setHead(r, DRAWING_TEXT, blendMode, blendParam, bright);
    r.text = {x, y, fontSize, color, edgeColor};
    // Taking the caller's buffer keeps the steady state free of copies.
    r.textString = std::move(text);
    return 1;
}

int flushQueue() {
    for (Layer& l : layers) {
        for (int i = 0; i < l.count; ++i) {
            const QUEUE_DRAWING& r = l.records[static_cast<std::size_t>(i)];
            SetDrawBright(r.bright, r.bright, r.bright);
            SetDrawBlendMode(r.blendMode, r.blendParam);
            switch (r.type) {
            case DRAWING_GRAPH:
                DrawRotaGraph(r.graph.x, r.graph.y, r.graph.exRate, r.graph.angle, r.graph.handle,
                              r.graph.transFlag, r.graph.turnFlag);
                break;
            case DRAWING_BOX:
                DrawBox(r.box.x1, r.box.y1, r.box.x2, r.box.y2, r.box.color, r.box.fillFlag);
                break;
            case DRAWING_TEXT:
                // A size of 0 or less keeps whatever an earlier text set.
                if (r.text.fontSize > 0) SetFontSize(r.text.fontSize);
                DrawString(r.text.x, r.text.y, r.textString.c_str(), r.text.color, r.text.edgeColor);
                break;
            }
        }
        l.count = 0;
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
int queuedCount(int layer) { return layerAt(layer, __LINE__).count; }
int queueCapacity(int layer) { return static_cast<int>(layerAt(layer, __LINE__).records.size()); }

void resetDrawQueue() {
    for (Layer& l : layers) {
        std::vector<QUEUE_DRAWING>().swap(l.records);
        l.count = 0;
    }
    loadCount = 0;
    deleteCount = 0;
}

}  // namespace tx
