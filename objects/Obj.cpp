#include "objects/Obj.h"

#include <cmath>
#include <limits>

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

namespace tx {

Pool<Obj> objPool;

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t saturate(std::int64_t value) {
    if (value < int32Min) return int32Min;
    if (value > int32Max) return int32Max;
    return static_cast<std::int32_t>(value);
}

// Counters that run down for ever (a life or a wait of -1) wrap instead of overflowing.
std::int32_t decremented(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - 1u);
}

}  // namespace

std::int32_t Obj::toInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(int32Min)) return int32Min;
    if (value >= static_cast<double>(int32Max)) return int32Max;
    return static_cast<std::int32_t>(value);
}

Obj::~Obj() = default;

void Obj::reset() {
    layer = 0;
    x = y = 0;
    vx = vy = 0;
    ax = ay = 0;
    angle = angleSpeed = angleAccel = 0;
    scale = 1.0f;
    width = height = -1.0f;
    alpha = 255.0f;
    alphaSpeed = 0;
    blendMode = 0;
    brightness = 255;
    transFlag = 1;
    visible = true;
    life = -1;
    age = 0;
    fontSize = 24;
    textColor = 0xFFFFFF;
    wobble = false;
    pulse = 0;
    image = -1;
    ownsImage = false;
    hasImage = false;
    text.clear();
    textShown = -1;
    textPace = -1;
    textWait = -1;
    burstLowerTriangle = false;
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

void Obj::draw() {
    if (!visible) return;
    const std::int32_t px = toInt(getX());
    const std::int32_t py = toInt(getY());
    const std::int32_t a = toInt(alpha);
    if (hasImage) {
        TX_ASSERT("Obj", image != 0);
        queueGraph(layer, px, py, scale, angle, image, transFlag, 0, blendMode, a, brightness);
    } else {
        const std::int64_t hw = toInt(width / 2.0);
        const std::int64_t hh = toInt(height / 2.0);
        queueBox(layer, saturate(px - hw), saturate(py - hh), saturate(px + hw), saturate(py + hh), 0, 1,
                 blendMode, a, brightness);
    }
    if (text.empty()) return;
    // Compared unsigned: a negative textShown means the whole text and never advances.
    if (text.size() > static_cast<std::uint32_t>(textShown)) {
        textWait = decremented(textWait);
        if (textWait == 0) {
            const auto lead = static_cast<unsigned char>(text[static_cast<std::size_t>(textShown)]);
            textShown += isSjisLeadByte(lead) ? 2 : 1;
            textWait = textPace;
        }
    }
    if (fontSize != 0)
        queueText(layer, px, py, fontSize, toCStringN(text, textShown), static_cast<std::uint32_t>(textColor), 0,
                  blendMode, a, brightness);
}

void Obj::makeAfterimage() {}

void Obj::make_burst_particle() {}

void Obj::setText(std::string_view newText, std::int32_t pace, std::int32_t newFontSize) {
    text = newText;
    textPace = textWait = pace;
    if (newFontSize > 0) fontSize = newFontSize;
    textShown = pace == 0 ? saturate(static_cast<std::int64_t>(text.size())) : 0;
}

}  // namespace tx
