#pragma once
// The draw queue and the counted image operations. Nothing in the program
// draws directly: records are queued on one of six layers during a frame and
// issued layer by layer, in queueing order, by flushQueue.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace tx {

enum DRAWING_TYPE : std::int32_t {
    DRAWING_GRAPH = 0,
    DRAWING_TEXT = 1,
    DRAWING_BOX = 2,
};

struct QUEUE_DRAWING {
    DRAWING_TYPE type = DRAWING_GRAPH;
    std::int32_t blendMode = 0;
    std::int32_t blendParam = 0;
    std::int32_t bright = 0;
    struct Graph {
        std::int32_t x, y;
        double exRate, angle;
        std::int32_t handle, transFlag, turnFlag;
    };
    struct Box {
        std::int32_t x1, y1, x2, y2;
        std::uint32_t color;
        std::int32_t fillFlag;
    };
    struct Text {
        std::int32_t x, y, fontSize;
        std::uint32_t color, edgeColor;
        // Zero-terminated; the queue keeps the bytes in a buffer that goes
        // with this record's place and is reused from frame to frame.
        const char* string;
    };
    union {
        Graph graph;
        Box box;
        Text text;
    };

    QUEUE_DRAWING() : graph{} {}
};

// The game library's constants of the same names, as the platform defines
// them (platform/Platform.h), so that the engine and a backend mean the same.
using platform::DX_BLENDMODE;
using platform::DX_PLAYTYPE;
using platform::DX_SOUNDDATATYPE;
using platform::MOUSE_INPUT;
using enum platform::DX_BLENDMODE;
using enum platform::DX_PLAYTYPE;
using enum platform::DX_SOUNDDATATYPE;
using enum platform::MOUSE_INPUT;
using platform::Key;

// The game library's names of the keys the program asks CheckHitKey about.
enum KEY_INPUT : std::int32_t {
    KEY_INPUT_ESCAPE = static_cast<std::int32_t>(Key::Escape),
    KEY_INPUT_Q = static_cast<std::int32_t>(Key::Q),
    KEY_INPUT_R = static_cast<std::int32_t>(Key::R),
    KEY_INPUT_T = static_cast<std::int32_t>(Key::T),
    KEY_INPUT_Y = static_cast<std::int32_t>(Key::Y),
    KEY_INPUT_O = static_cast<std::int32_t>(Key::O),
    KEY_INPUT_SPACE = static_cast<std::int32_t>(Key::Space),
    KEY_INPUT_F5 = static_cast<std::int32_t>(Key::F5),
};

constexpr int QUEUE_LAYERS = 6;

// Sizes the six layers (100 records each), then starts the platform: -1 on failure.
int dxInit();
// Prints "graph load:%d delete:%d" and ends the platform.
void dxEnd();

// Inline below: a sprite's draw queues one record, and the common case, room
// in the layer's current block, is only a few stores.
inline int queueGraph(int layer, int x, int y, double exRate, double angle, int handle, int transFlag,
                      int turnFlag, int blendMode, int blendParam, int bright);
inline int queueBox(int layer, int x1, int y1, int x2, int y2, std::uint32_t color, int fillFlag,
                    int blendMode, int blendParam, int bright);
// The record keeps its own copy of the text until the flush that draws it.
int queueText(int layer, int x, int y, int fontSize, std::string_view text, std::uint32_t color,
              std::uint32_t edgeColor, int blendMode, int blendParam, int bright);
int flushQueue();
// Asked every so many records while flushQueue issues them, with `context`;
// true drops the records not yet issued, so that a frame slow to draw can
// give way to what the user asked for meanwhile. Null: never asked. It may
// note the platform's messages (NoteMessages), never act on them: the frame
// is half drawn.
using FlushStop = bool (*)(void* context);
void setFlushStop(FlushStop stop, void* context);
inline constexpr int FLUSH_STOP_EVERY = 256;
// The width in pixels queueText gives the text at that size (0 or less:
// the size the last text drawn left), read in the game's text encoding:
// half of it, say, to centre a line on a point.
int textWidth(std::string_view text, int fontSize);

int loadGraph(const std::string& fileName, int notUse3DFlag);
int deleteGraph(int handle, int logOutFlag);
int derivationGraph(int srcX, int srcY, int width, int height, int srcHandle);
void seedRandom(int seed);

// Read-outs, for tests and tools.
int graphLoadCount();
int graphDeleteCount();
int queuedCount(int layer);
int queueCapacity(int layer);
// The record queued at `index` on a layer since the last flush; null past the count.
const QUEUE_DRAWING* queuedRecord(int layer, int index);
// Empties every layer to no room at all and zeroes the counters, as at process start.
void resetDrawQueue();

namespace detail {

// Where each layer's next record goes while its current block has room; the
// blocks themselves, and everything else, belong to tx/DxLib.cpp.
struct QueueTail {
    QUEUE_DRAWING* next = nullptr;
    QUEUE_DRAWING* end = nullptr;
    std::int32_t count = 0;
};
extern QueueTail queueTails[QUEUE_LAYERS];

// Whether a layer is in range and its current block has room for one more.
inline bool roomQueued(int layer) {
    return static_cast<unsigned>(layer) < static_cast<unsigned>(QUEUE_LAYERS) &&
           queueTails[layer].next != queueTails[layer].end;
}

// What every record starts with.
inline void setHead(QUEUE_DRAWING& r, DRAWING_TYPE type, int blendMode, int blendParam, int bright) {
    r.type = type;
    r.blendMode = blendMode;
    r.blendParam = blendParam;
    r.bright = bright;
}

// The slot for the next record, once roomQueued said yes.
inline QUEUE_DRAWING& takeQueued(int layer) {
    QueueTail& tail = queueTails[layer];
    ++tail.count;
    return *tail.next++;
}

// The rest: a bad layer raises, a full block makes way for the next one.
int queueGraphSlow(int layer, int x, int y, double exRate, double angle, int handle, int transFlag, int turnFlag,
                   int blendMode, int blendParam, int bright);
int queueBoxSlow(int layer, int x1, int y1, int x2, int y2, std::uint32_t color, int fillFlag, int blendMode,
                 int blendParam, int bright);

}  // namespace detail

inline int queueGraph(int layer, int x, int y, double exRate, double angle, int handle, int transFlag,
                      int turnFlag, int blendMode, int blendParam, int bright) {
    if (!detail::roomQueued(layer)) [[unlikely]]
        return detail::queueGraphSlow(layer, x, y, exRate, angle, handle, transFlag, turnFlag, blendMode,
                                      blendParam, bright);
    QUEUE_DRAWING& r = detail::takeQueued(layer);
    detail::setHead(r, DRAWING_GRAPH, blendMode, blendParam, bright);
    r.graph = {x, y, exRate, angle, handle, transFlag, turnFlag};
    return 1;
}

inline int queueBox(int layer, int x1, int y1, int x2, int y2, std::uint32_t color, int fillFlag,
                    int blendMode, int blendParam, int bright) {
    if (!detail::roomQueued(layer)) [[unlikely]]
        return detail::queueBoxSlow(layer, x1, y1, x2, y2, color, fillFlag, blendMode, blendParam, bright);
    QUEUE_DRAWING& r = detail::takeQueued(layer);
    detail::setHead(r, DRAWING_BOX, blendMode, blendParam, bright);
    r.box = {x1, y1, x2, y2, color, fillFlag};
    return 1;
}

}  // namespace tx
