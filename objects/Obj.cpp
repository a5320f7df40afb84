#include "objects/Obj.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

// From objects/sse/ or objects/portable/, as the processor has SSE or not.
#include "FastTruncation.h"

namespace tx {

template class Pool<Obj>;

Pool<Obj> objPool;
std::unordered_map<BurstPiece, std::int32_t, BurstPieceHash> tileCache;

std::size_t BurstPieceHash::operator()(const BurstPiece& p) const {
    std::size_t h = std::hash<std::int32_t>{}(p.image);
    for (const std::int32_t v : {p.cut.x, p.cut.y, p.cut.width, p.cut.height})
        h = h * 31 + std::hash<std::int32_t>{}(v);
    return h;
}

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t value) {
    if (value < int32Min) return int32Min;
    if (value > int32Max) return int32Max;
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t afterimageLayer = 5;
constexpr std::int32_t afterimageLife = 6;
constexpr float afterimageAlpha = 48.0f;

constexpr float cellSize = 8.0f;
constexpr std::int32_t pieceLayer = 3;
constexpr std::int32_t pieceLife = 90;
constexpr float pieceAlpha = 96.0f;
constexpr float pieceAlphaSpeed = -1.0f;

// Counters that run down for ever (a life or a wait of -1) wrap instead of overflowing.
std::int32_t decremented(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - 1u);
}

// What toCStringN keeps, as a view: the queue copies it into a buffer of its own.
std::string_view firstBytes(std::string_view text, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) > text.size()) return text;
    return text.substr(0, static_cast<std::size_t>(n));
}

std::int32_t saturatedInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(int32Min)) return int32Min;
    if (value >= static_cast<double>(int32Max)) return int32Max;
    return static_cast<std::int32_t>(value);
}

// saturatedInt of a float, in fewer steps: every sprite's draw converts three.
inline std::int32_t saturatedInt(float value) {
    // What the quick way cannot answer goes the careful way.
    if (std::int32_t fast; fastTruncation(value, fast)) [[likely]]
        return fast;
    return saturatedInt(static_cast<double>(value));
}

}  // namespace

std::int32_t Obj::toInt(double value) { return saturatedInt(value); }

Obj::~Obj() = default;

void Obj::reset() {
    // The text keeps its room: a sprite taken again from the pool allocates
    // nothing for a text no longer than its last.
    std::string room = std::move(text);
    room.clear();
    static_cast<ObjFields&>(*this) = ObjFields{};
    text = std::move(room);
}

void Obj::release() {
    // Once back in the pool the handle is gone: a second release must not
    // delete it again (by then it may name someone else's image).
    if (ownsImage && !free) deleteGraph(image, 0);
    free = true;
}

void Obj::setImage(std::string_view name) {
    if (name.empty()) return;
    image = cache->getImage(name);
    if (width == -1.0f && height == -1.0f) {
        int w = 0;
        int h = 0;
        GetGraphSize(image, &w, &h);
        width = static_cast<float>(w);
        height = static_cast<float>(h);
    }
    hasImage = true;
}

void Obj::update() {
    move();
    if (alpha < 0) alpha = 0;
    if (alpha > 255.0f) alpha = 255.0f;
    life = decremented(life);
    ++age;
    if (life == 0) expire();
    if (alphaSpeed != 0) {
        // No upper clamp until the next update: a fade-in may be drawn above 255.
        alpha += alphaSpeed;
        if (alpha < 0) alpha = 0;
    }
}

void Obj::expire() { release(); }

void Obj::move() {
    for (std::int32_t step = 0; step < speedFactor; ++step) {
        vx += ax;
        vy += ay;
        x += vx;
        y += vy;
        angleSpeed += angleAccel;
        angle += angleSpeed;
        // After ax was used: the drift itself random-walks.
        if (wobble) ax = static_cast<float>(ax + (randomUnit() - 0.5) * 0.005);
        if (pulse != 0) scale = static_cast<float>(1.0 + std::sin(static_cast<double>(age) * 0.04) / pulse);
    }
}

namespace {

// The rarer parts of a draw, out of line so that the common one, a picture
// without text, stays small enough to be inlined into the pool's pass.
[[gnu::noinline]] void queueBoxOf(const Obj& s, std::int32_t px, std::int32_t py, std::int32_t a) {
    const std::int64_t hw = saturatedInt(s.width / 2.0);
    const std::int64_t hh = saturatedInt(s.height / 2.0);
    queueBox(s.layer, saturate(px - hw), saturate(py - hh), saturate(px + hw), saturate(py + hh), 0, 1,
             s.blendMode, a, s.brightness);
}

[[gnu::noinline]] void queueTextOf(Obj& s, std::int32_t px, std::int32_t py, std::int32_t a) {
    // Compared unsigned: a negative textShown means the whole text and never advances.
    if (s.text.size() > static_cast<std::uint32_t>(s.textShown)) {
        s.textWait = decremented(s.textWait);
        if (s.textWait == 0) {
            // A character at a time, whole, in the game's encoding.
            const auto first = static_cast<unsigned char>(s.text[static_cast<std::size_t>(s.textShown)]);
            s.textShown += characterBytes(first);
            s.textWait = s.textPace;
        }
    }
    if (s.fontSize != 0)
        queueText(s.layer, px, py, s.fontSize, firstBytes(s.text, s.textShown),
                  static_cast<std::uint32_t>(s.textColor), 0, s.blendMode, a, s.brightness);
}

}  // namespace

void Obj::draw() {
    if (!visible) return;
    const std::int32_t px = saturatedInt(getX());
    const std::int32_t py = saturatedInt(getY());
    const std::int32_t a = saturatedInt(alpha);
    if (hasImage) {
        TX_ASSERT("Obj", image != 0);
        queueGraph(layer, px, py, scale, angle, image, transFlag, 0, blendMode, a, brightness);
    } else {
        queueBoxOf(*this, px, py, a);
    }
    if (!text.empty()) queueTextOf(*this, px, py, a);
}

void Obj::makeAfterimage() {
    // Read before the acquire, which may hand out this very sprite if its
    // caller has released it already. For a button `image` is whichever of
    // its pictures it shows now; `x` is its place without the shake.
    const std::int32_t shown = image;
    const float sx = x, sy = y, turn = angle, size = scale;
    Obj& p = *objPool.acquire();
    p.reset();
    p.image = shown;
    p.hasImage = true;
    p.x = sx;
    p.y = sy;
    p.angle = turn;
    p.scale = size;
    p.layer = afterimageLayer;
    p.life = afterimageLife;
    p.blendMode = DX_BLENDMODE_ADD;
    p.alpha = afterimageAlpha;
}

void Obj::make_burst_particle() {
    if (!visible) return;
    consoleLine("make_burst_particle");
    // Read before the first acquire, for the same reason as above.
    const float sx = x, sy = y, svx = vx, svy = vy, w = width, h = height, turn = angle;
    const std::int32_t source = image;
    const bool lowerTriangle = burstLowerTriangle;
    const BurstPiece key{source, burstCut};
    const std::int32_t n = burstDensity();
    bool havePiece = false;
    std::int32_t piece = -1;
    for (std::int32_t i = 0; cellSize * static_cast<float>(i) < w; ++i) {
        for (std::int32_t j = 0; cellSize * static_cast<float>(j) < h; ++j) {
            if (lowerTriangle && i > j) continue;
            for (std::int32_t k = 0; k < n; ++k) {
                if (!havePiece) {
                    if (auto found = tileCache.find(key); found != tileCache.end()) {
                        piece = found->second;
                    } else {
                        // A failed cut is kept too: the picture's pieces then draw nothing.
                        piece = derivationGraph(key.cut.x, key.cut.y, key.cut.width, key.cut.height, source);
                        tileCache.emplace(key, piece);
                        consoleLine("cached:%d,%d,%d", source, i, j);
                    }
                    havePiece = true;
                }
                Obj& p = *objPool.acquire();
                p.reset();
                p.image = piece;
                p.hasImage = true;
                // The cell's top-left corner, turned with the source; its scale is not applied.
                const float ox = -w / 2 + cellSize * static_cast<float>(i);
                const float oy = -h / 2 + cellSize * static_cast<float>(j);
                float rx = 0, ry = 0;
                rotate(rx, ry, ox, oy, turn);
                p.layer = pieceLayer;
                p.x = sx + rx;
                p.y = sy + ry;
                p.life = pieceLife;
                const double r1 = randomUnit();
                p.angleSpeed = static_cast<float>(r1 * 0.005 - 0.01);
                // Slows to a stop after 10 updates, then spins the other way.
                p.angleAccel = static_cast<float>(p.angleSpeed * -0.1);
                p.blendMode = DX_BLENDMODE_ALPHA;
                p.alpha = pieceAlpha;
                p.alphaSpeed = pieceAlphaSpeed;
                const double spread = 2.0 * k + 2.0;
                const double r2 = randomUnit();
                p.vx = static_cast<float>(svx / 10.0 + spread * (r2 * 0.8 - 0.4));
                const double r3 = randomUnit();
                p.vy = static_cast<float>(svy / 10.0 + spread * (r3 * 0.8 - 0.4));
            }
        }
    }
    consoleLine("pos: %g, %g", static_cast<double>(svx), static_cast<double>(svy));
}

void Obj::setText(std::string_view newText, std::int32_t pace, std::int32_t newFontSize) {
    text = newText;
    textPace = textWait = pace;
    if (newFontSize > 0) fontSize = newFontSize;
    textShown = pace == 0 ? saturate(static_cast<std::int64_t>(text.size())) : 0;
}

}  // namespace tx
