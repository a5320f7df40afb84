#include "tools/assets/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace tx::assets {

namespace {

constexpr float kTau = 6.28318530718f;

// Every measure below is on a 256-pixel icon; `s` scales it to the size drawn.
struct Scale {
    float s;
    float operator()(float v) const { return v * s; }
};

// A rounded square of a vertical gradient, the ground every icon stands on.
void tile(Canvas& c, const Scale& px, uint32_t top, uint32_t bottom) {
    Canvas ground(c.width(), c.height());
    ground.verticalGradient(Gradient({{0.0f, hex(top)}, {1.0f, hex(bottom)}}), 0, c.height());
    Canvas mask(c.width(), c.height());
    mask.fillRoundRect(px(8), px(8), px(248), px(248), px(40), hex(0xFFFFFF));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.blend(x, y, ground.at(x, y), mask.at(x, y).a);
}

// A card turned by `angle` about its middle: four corners, two triangles.
void card(Canvas& c, float cx, float cy, float w, float h, float angle, const Color& color) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    float x[4], y[4];
    const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i) {
        x[i] = cx + dx[i] * cs - dy[i] * sn;
        y[i] = cy + dx[i] * sn + dy[i] * cs;
    }
    // Twice, so that the seam where the two meet fills up too.
    for (int pass = 0; pass < 2; ++pass) {
        c.fillTriangle(x[0], y[0], x[1], y[1], x[2], y[2], color);
        c.fillTriangle(x[0], y[0], x[2], y[2], x[3], y[3], color);
    }
}

void star(Canvas& c, float cx, float cy, float outer, const Color& color) {
    const float inner = outer * 0.45f;
    for (int k = 0; k < 20; ++k) {
        const float a0 = kTau * static_cast<float>(k % 10) / 10.0f, a1 = kTau * static_cast<float>(k % 10 + 1) / 10.0f;
        const float r0 = k % 2 == 0 ? outer : inner, r1 = k % 2 == 0 ? inner : outer;
        c.fillTriangle(cx, cy, cx + r0 * std::sin(a0), cy - r0 * std::cos(a0), cx + r1 * std::sin(a1),
                       cy - r1 * std::cos(a1), color);
    }
}

}  // namespace

const std::vector<int>& IconPainter::sizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

Canvas IconPainter::gallery(int size) {
    const Scale px{static_cast<float>(size) / 256.0f};
    Canvas c(size, size);
    tile(c, px, 0x2B3A67, 0x141B33);
    // The card behind, tilted, in the albums' warm colours.
    card(c, px(138), px(120), px(150), px(118), -0.22f, hex(0xE9C46A));
    // The front card: a white frame around a landscape.
    c.fillRoundRect(px(37), px(78), px(207), px(210), px(4), hex(0xFAFAF5));
    const float left = px(50), top = px(92), right = px(194), bottom = px(196);
    c.fillRect(left, top, right, bottom, hex(0x8ECAE6));
    c.fillCircle(px(160), px(122), px(16), hex(0xFFB703));
    c.fillTriangle(left, bottom, px(104), px(130), px(150), bottom, hex(0x2A9D8F));
    c.fillTriangle(px(118), bottom, px(160), px(150), right, bottom, hex(0x264653));
    return c;
}

Canvas IconPainter::stars(int size) {
    const Scale px{static_cast<float>(size) / 256.0f};
    Canvas c(size, size);
    tile(c, px, 0x0B1026, 0x2A2F6B);
    struct Dot {
        float x, y, r;
    };
    for (const Dot& d : {Dot{60, 60, 3}, Dot{196, 48, 4}, Dot{214, 118, 3}, Dot{44, 140, 3}})
        c.fillCircle(px(d.x), px(d.y), std::max(px(d.r), 0.6f), hex(0xFFFFFF, 0.8f));
    star(c, px(128), px(98), px(62), hex(0xFFD23C));
    c.glow(px(128), px(98), px(40), hex(0xFFFFFF), 0.6f);
    c.fillRoundRect(px(60), px(176), px(196), px(226), px(14), hex(0x8A5A2B));
    c.fillRoundRect(px(56), px(168), px(200), px(186), px(8), hex(0xC08040));
    return c;
}

}  // namespace tx::assets
