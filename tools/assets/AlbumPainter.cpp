/*
 * Paints album pictures wholly from code: gradients, noise and simple shapes, with no image
 * loaded. paint picks one scene function by number, gets a full canvas back and runs the shared
 * vignette over it; theme gives the matching name and colours from a table in the same order. The
 * scenes work from back to front, since later paint covers earlier, and reflect copies what
 * already stands above the water, so it has to follow the land it mirrors. Random details come
 * from generators with fixed seeds, so an added or removed draw shifts the details drawn after it.
 */
#include "tools/assets/AlbumPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assets/Noise.h"

namespace tx::assets {

namespace {

constexpr int W = AlbumPainter::kWidth;
constexpr int H = AlbumPainter::kHeight;
constexpr float kPi = 3.14159265f;

float fx(int x) { return static_cast<float>(x) + 0.5f; }

void stars(Canvas& c, uint64_t seed, int count, float maxY, float brightness) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, W), y = rng.range(0, maxY);
        // The cube makes bright stars rare: a draw of 0.5 gives 0.125. The halo below needs a draw
        // above about 0.77, as 0.77 cubed is about 0.45.
        const float b = std::pow(rng.unit(), 3.0f) * brightness;
        const float fade = 1.0f - y / maxY;
        const Color tint = mix(hex(0xBFD4FF), hex(0xFFF1D8), rng.unit());
        c.addLight(static_cast<int>(x), static_cast<int>(y), tint, (0.25f + b) * fade);
        if (b > 0.45f * brightness) c.glow(x, y, 3.0f + 4.0f * b, tint, 0.5f * b * fade, 2.0f);
    }
}

void birds(Canvas& c, float x, float y, float size, const Color& col) {
    c.strokeLine(x - size, y - size * 0.4f, x, y, size * 0.25f, col);
    c.strokeLine(x, y, x + size, y - size * 0.45f, size * 0.25f, col);
}

// Mirrors rows [top - (y - top)] into the rows below `top`, rippled and tinted.
void reflect(Canvas& c, int top, const Color& tint, float tintAmount, float ripple, uint32_t seed) {
    const Canvas src = c;
    for (int y = top; y < H; ++y) {
        const float depth = static_cast<float>(y - top) / static_cast<float>(H - top);
        for (int x = 0; x < W; ++x) {
            // Noise stretched 30 times wider than high gives flat ripples, and the factor on depth
            // makes them stronger towards the viewer.
            const float wave = (fbm(fx(x) / 90.0f, fx(y) / 3.0f, 3, seed) - 0.5f) * ripple * (0.3f + depth * 2.0f);
            const int sx = std::clamp(static_cast<int>(fx(x) + wave * 6.0f), 0, W - 1);
            // With top at 330, row 330 reads row 329 and row 340 reads row 319, before the ripple.
            // The clamp keeps reads in the rows above top, so nothing already mirrored is mirrored
            // again.
            const int sy = std::clamp(2 * top - y - 1 + static_cast<int>(wave), 0, top - 1);
            const Color s = src.at(sx, sy);
            c.at(x, y) = mix(s, tint, std::min(1.0f, tintAmount + depth * 0.35f));
            c.at(x, y).a = 1.0f;
        }
    }
}

Canvas morningSea() {
    Canvas c(W, H);
    const int horizon = 300;
    c.verticalGradient(Gradient({{0.0f, hex(0x1B2656)},
                                 {0.35f, hex(0x5B4F93)},
                                 {0.7f, hex(0xE58C74)},
                                 {1.0f, hex(0xFFD9A2)}}),
                       0, horizon);
    // Long thin clouds catching the light from below.
    for (int y = 0; y < horizon - 20; ++y) {
        for (int x = 0; x < W; ++x) {
            const float n = fbm(fx(x) / 160.0f, fx(y) / 18.0f, 5, 11);
            // Clouds are faint overhead and dense near the horizon: the factor is 0.3 at row 0 and
            // about 0.95 at row 279.
            const float d = smoothstep(0.55f, 0.75f, n) * (0.3f + 0.7f * static_cast<float>(y) / horizon);
            const Color glowCol = mix(hex(0x8A5C9C), hex(0xFFB48A), static_cast<float>(y) / horizon);
            c.blend(x, y, glowCol, d * 0.8f);
        }
    }
    // The disc reaches from row 258 to 318; the sea, painted later from row 300 down, cuts off its
    // foot.
    const float sunX = 420, sunY = horizon - 12;
    c.glow(sunX, sunY, 260, hex(0xFFC98A), 0.55f, 2.2f);
    c.fillCircle(sunX, sunY, 30, hex(0xFFF6D8));
    c.glow(sunX, sunY, 60, hex(0xFFFFFF), 0.5f, 2.0f);
    // Distant islands on the horizon.
    c.fillBelow([](float x) { return 300.0f - 26.0f * smoothstep(0.35f, 0.8f, fbm(x / 120.0f, 3.0f, 4, 7)) - (x < 170 ? 14.0f * std::sin(x / 170.0f * kPi) : 0.0f); },
                hex(0x4A3A6A));
    // The sea, darker towards the viewer, with the sun's glitter path.
    for (int y = horizon; y < H; ++y) {
        const float depth = static_cast<float>(y - horizon) / (H - horizon);
        for (int x = 0; x < W; ++x) {
            Color s = mix(hex(0xC77F86), hex(0x1E2550), std::pow(depth, 0.6f));
            // Wave size grows from 30 by 1.5 pixels at the horizon towards 90 by 7.5 in front,
            // which gives the flat noise perspective.
            const float wave = fbm(fx(x) / (30.0f + depth * 60.0f), fx(y) / (1.5f + depth * 6.0f), 4, 23);
            s = mix(s, hex(0x121638), smoothstep(0.55f, 0.8f, wave) * 0.4f);
            c.at(x, y) = s;
            // A bell curve around the sun's column; its width grows from 18 towards 158 pixels, so
            // the path fans out.
            const float path = std::exp(-std::pow((fx(x) - sunX) / (18.0f + depth * 140.0f), 2.0f));
            const float glitter = smoothstep(0.5f, 0.75f, wave) * path;
            c.addLight(x, y, hex(0xFFE2A8), glitter * (1.1f - depth * 0.5f));
        }
    }
    // A sailing boat and a few gulls.
    const Color boat = hex(0x231A36);
    c.fillTriangle(170, 330, 196, 330, 196, 268, boat);
    c.fillTriangle(199, 330, 199, 280, 222, 330, boat);
    c.fillRoundRect(160, 330, 228, 337, 3, boat);
    c.strokeLine(197, 262, 197, 331, 1.6f, boat);
    birds(c, 300, 150, 9, hex(0x3A2A4E));
    birds(c, 328, 140, 7, hex(0x3A2A4E));
    birds(c, 350, 160, 6, hex(0x3A2A4E));
    return c;
}

Canvas starryNight() {
    Canvas c(W, H);
    c.verticalGradient(Gradient({{0.0f, hex(0x04061A)}, {0.55f, hex(0x10245A)}, {1.0f, hex(0x2E4E86)}}), 0, H);
    // The milky way: a soft diagonal band of dust and light.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Coordinates turned to follow the band: 0.8 and 0.6 form a unit vector, so both stay
            // in pixels. The band's middle, where across is 0, runs from (550, 0) down to about
            // (0, 412).
            const float along = (fx(x) * 0.8f - fx(y) * 0.6f);
            const float across = (fx(x) * 0.6f + fx(y) * 0.8f) - 330.0f;
            const float band = std::exp(-across * across / (2.0f * 70.0f * 70.0f));
            const float dust = fbm(along / 90.0f, across / 50.0f, 5, 31);
            const float dark = smoothstep(0.55f, 0.7f, fbm(along / 40.0f, across / 25.0f, 4, 37));
            c.addLight(x, y, hex(0x9DB4FF), band * (0.35f * dust) * (1.0f - 0.7f * dark));
        }
    }
    stars(c, 41, 900, H, 1.0f);
    // A crescent moon.
    const float mx = 500, my = 95, mr = 30;
    c.glow(mx, my, 150, hex(0xBFD0FF), 0.35f, 2.5f);
    for (int y = 50; y < 140; ++y) {
        for (int x = 455; x < 545; ++x) {
            // d and d2 are distances from the edges of two discs, negative inside. The second is
            // shifted 13 right and 8 up with radius 27.6, and the moon shows inside the first and
            // outside the second. At the moon's centre d2 is about -12, so the sky stays; 25
            // pixels to the left it is about 11, so the pixel is lit.
            const float d = std::hypot(fx(x) - mx, fx(y) - my) - mr;
            const float d2 = std::hypot(fx(x) - (mx + 13), fx(y) - (my - 8)) - mr * 0.92f;
            const float cov = clamp01(0.5f - d) * clamp01(0.5f + d2);
            c.blend(x, y, hex(0xFFF4D6), cov);
        }
    }
    // Rolling hills, a cottage with a lit window and a tree.
    c.fillBelow([](float x) { return 360.0f + 30.0f * std::sin(x / 120.0f) + 20.0f * fbm(x / 80.0f, 1.0f, 3, 5); },
                hex(0x0E1A38));
    c.fillBelow([](float x) { return 410.0f - 50.0f * std::exp(-std::pow((x - 200.0f) / 170.0f, 2.0f)) + 8.0f * fbm(x / 50.0f, 2.0f, 3, 9); },
                hex(0x060C1E));
    const Color house = hex(0x050914);
    c.fillRect(176, 332, 228, 372, house);
    c.fillTriangle(168, 334, 202, 306, 236, 334, house);
    c.fillRect(214, 310, 222, 326, house);
    // The glow comes first so that the pane on top keeps crisp edges.
    c.glow(192, 352, 40, hex(0xFFB050), 0.5f, 2.0f);
    c.fillRect(186, 345, 198, 357, hex(0xFFD47A));
    c.fillRect(206, 350, 218, 372, hex(0x1A1A22));
    c.strokeLine(300, 380, 300, 330, 5, house);
    c.fillCircle(300, 318, 22, house);
    c.fillCircle(286, 330, 16, house);
    c.fillCircle(315, 330, 15, house);
    // Fireflies over the meadow.
    Rng rng(43);
    for (int i = 0; i < 24; ++i) {
        const float x = rng.range(20, 620), y = rng.range(395, 470);
        c.glow(x, y, 7, hex(0xD8FF9A), 0.7f, 1.5f);
    }
    return c;
}

Canvas mountainLake() {
    Canvas c(W, H);
    const int shore = 330;
    c.verticalGradient(Gradient({{0.0f, hex(0x3F7CC4)}, {0.6f, hex(0x8EC3EC)}, {1.0f, hex(0xDCEEF7)}}), 0, shore);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < W; ++x) {
            const float n = fbm(fx(x) / 110.0f, fx(y) / 40.0f, 5, 51);
            c.blend(x, y, hex(0xFFFFFF), smoothstep(0.52f, 0.78f, n) * 0.85f * (1.0f - static_cast<float>(y) / 200.0f));
        }
    }
    // Three ranges, paler with distance.
    struct Range {
        // The crest lies at base minus height times noise, and scale is the width of its features.
        // snow is the share of height where the snow line lies: for the first range 250 - 170 *
        // 0.55 = 156.5, before noise. The nearest range's 2.0 puts it at 182, while its full
        // height only reaches 252, so that range stays bare.
        float base, height, scale;
        uint32_t seed;
        Color rock;
        float snow;
    };
    const std::array<Range, 3> ranges{{{250, 170, 260, 61, hex(0x8FA9C9), 0.55f},
                                       {290, 150, 190, 63, hex(0x5E7595), 0.68f},
                                       {322, 70, 120, 67, hex(0x3C5568), 2.0f}}};
    for (const Range& r : ranges) {
        auto top = [&r](float x) { return r.base - r.height * ridged(x / r.scale, 0.5f, 5, r.seed); };
        for (int x = 0; x < W; ++x) {
            const float t = top(fx(x));
            // Light from the left: faces falling to the right are in shade.
            const float edgeLit = 1.0f - smoothstep(-3.0f, 3.0f, top(fx(x) + 5.0f) - top(fx(x) - 5.0f));
            for (int y = std::max(0, static_cast<int>(t) - 1); y < shore; ++y) {
                // Share of the pixel below the crest: with t at 100.3, row 99 gets 0, row 100 gets
                // 0.7 and row 101 gets 1.
                const float cov = clamp01(static_cast<float>(y) + 1.0f - t);
                // Facets of a ridged relief, lit from the left; near the crest
                // the outline's own slope decides.
                auto relief = [&](float px, float py) { return ridged(px / 60.0f, py / 45.0f, 4, r.seed + 5); };
                const float facet = clamp01(0.5f + 4.0f * (relief(fx(x) - 2.0f, fx(y)) - relief(fx(x) + 2.0f, fx(y))));
                // mix takes colours, so the two light values travel in the red channel. The crest
                // uses edgeLit and, 40 pixels further down, facet alone.
                const float lit = mix(Color{edgeLit, 0, 0, 0}, Color{facet, 0, 0, 0}, smoothstep(0.0f, 40.0f, fx(y) - t)).r;
                const float grain = fbm(fx(x) / 14.0f, fx(y) / 5.0f, 3, r.seed + 3);
                Color col = scaled(r.rock, 0.8f + 0.28f * lit + 0.12f * (grain - 0.5f));
                const float snowLine = r.base - r.height * r.snow + 25.0f * fbm(fx(x) / 30.0f, fx(y) / 30.0f, 3, r.seed + 1);
                const float snow = smoothstep(snowLine + 4.0f, snowLine - 4.0f, static_cast<float>(y));
                col = mix(col, mix(hex(0xB9C9E0), hex(0xFFFFFF), lit), 0.9f * snow);
                // Haze grows with height, from none at the shore to 0.25 at row 0.
                col = mix(col, hex(0xB8D0E8), 0.25f * static_cast<float>(shore - y) / shore);
                c.blend(x, y, col, cov);
            }
        }
    }
    // Pines along the shore.
    Rng rng(71);
    for (float x = -10; x < W + 10; x += rng.range(5, 12)) {
        const float h = rng.range(18, 48);
        const Color pine = mix(hex(0x143224), hex(0x23473A), rng.unit());
        c.fillTriangle(x - h * 0.22f, shore + 1.0f, x, shore - h, x + h * 0.22f, shore + 1.0f, pine);
    }
    // Joins the feet of the pines into one bank; like them it must be there before reflect copies
    // it.
    c.fillRect(0, shore - 4, W, shore + 1, hex(0x1B3A2C));
    reflect(c, shore, hex(0x245A7A), 0.25f, 1.0f, 73);
    // Light glints on the water.
    for (int y = shore; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float n = fbm(fx(x) / 60.0f, fx(y) / 2.5f, 3, 79);
            c.addLight(x, y, hex(0xFFFFFF), smoothstep(0.7f, 0.85f, n) * 0.35f);
        }
    }
    return c;
}

// Draws one limb and then its children, each shorter and thinner, until depth is 0. The tree's
// first call has depth 6: depths above 3 split in two and the others in three, so 2 * 2 * 2 * 3 *
// 3 * 3 = 216 limbs end it. tips collects the ends of limbs at depth 2 and below, 24 + 72 + 216 =
// 312 places for blossoms.
void branch(Canvas& c, Rng& rng, float x, float y, float angle, float length, float width, int depth,
            std::vector<std::array<float, 2>>& tips) {
    const float x2 = x + std::cos(angle) * length, y2 = y - std::sin(angle) * length;
    c.strokeLine(x, y, x2, y2, width, hex(0x4A2E2A));
    if (depth == 0) {
        tips.push_back({x2, y2});
        return;
    }
    if (depth <= 2) tips.push_back({x2, y2});
    const int kids = depth > 3 ? 2 : 3;
    for (int k = 0; k < kids; ++k) {
        // Fans the children evenly about the parent's direction: -0.35 and 0.35 for two, -0.7, 0
        // and 0.7 for three.
        const float spread = (static_cast<float>(k) - (kids - 1) * 0.5f) * 0.7f;
        branch(c, rng, x2, y2, angle + spread + rng.range(-0.2f, 0.2f), length * rng.range(0.62f, 0.78f), width * 0.68f,
               depth - 1, tips);
    }
}

Canvas springBlossoms() {
    Canvas c(W, H);
    c.verticalGradient(Gradient({{0.0f, hex(0x9FD2F5)}, {0.6f, hex(0xD9ECF8)}, {1.0f, hex(0xFFE8EF)}}), 0, H);
    for (int y = 0; y < 260; ++y) {
        for (int x = 0; x < W; ++x) {
            const float n = fbm(fx(x) / 140.0f, fx(y) / 60.0f, 4, 81);
            c.blend(x, y, hex(0xFFFFFF), smoothstep(0.55f, 0.8f, n) * 0.7f);
        }
    }
    c.fillBelow([](float x) { return 360.0f - 40.0f * std::exp(-std::pow((x - 470.0f) / 200.0f, 2.0f)) + 10.0f * fbm(x / 60.0f, 0.0f, 3, 83); },
                hex(0xA8CFA0));
    c.fillBelow([](float x) { return 410.0f + 12.0f * std::sin(x / 90.0f); }, hex(0x7FB56F));
    // The tree.
    Rng rng(89);
    std::vector<std::array<float, 2>> tips;
    // The haze needs the tips, which exist only once the tree is grown, but must lie behind it. A
    // canvas of its own lets the tree be grown first and laid down last.
    Canvas tree(W, H);
    branch(tree, rng, 190, 500, 1.42f, 118, 30, 6, tips);
    // Blossoms: a soft haze first, then crisp flowers on top.
    Canvas haze(W, H);
    for (const auto& t : tips) {
        for (int i = 0; i < 10; ++i) {
            haze.fillCircle(t[0] + rng.range(-30, 30), t[1] + rng.range(-24, 24), rng.range(10, 22), hex(0xF7A9C0, 0.5f));
        }
    }
    // Blurs the haze alone; on the picture itself the hills would blur too.
    haze.blur(9);
    c.draw(haze, 0, 0);
    c.draw(tree, 0, 0);
    const std::array<uint32_t, 4> petals{0xFFB7CA, 0xFF9CB8, 0xFFD7E3, 0xFFFFFF};
    for (const auto& t : tips) {
        for (int i = 0; i < 9; ++i) {
            const float px = t[0] + rng.range(-26, 26), py = t[1] + rng.range(-20, 20);
            const float r = rng.range(2.5f, 5.5f);
            const Color col = hex(petals[static_cast<size_t>(rng.below(4))]);
            for (int p = 0; p < 5; ++p) {
                const float a = p * 2.0f * kPi / 5.0f + rng.unit();
                c.fillCircle(px + std::cos(a) * r * 0.8f, py + std::sin(a) * r * 0.8f, r * 0.7f, col);
            }
            c.fillCircle(px, py, r * 0.35f, hex(0xE0587E));
        }
    }
    // Falling petals and petals on the grass.
    for (int i = 0; i < 120; ++i) {
        const float x = rng.range(0, W), y = rng.range(0, H);
        const float r = rng.range(2, 4.5f);
        c.fillEllipse(x, y, r * 1.4f, r * 0.8f, hex(0xFFC2D4, rng.range(0.6f, 0.95f)));
    }
    c.glow(560, 40, 260, hex(0xFFF4E0), 0.35f, 2.0f);
    return c;
}

Canvas northernLights() {
    Canvas c(W, H);
    c.verticalGradient(Gradient({{0.0f, hex(0x020514)}, {0.6f, hex(0x0A1A38)}, {1.0f, hex(0x153A4E)}}), 0, H);
    stars(c, 91, 700, 380, 0.9f);
    // Curtains of light hanging from a wavy base line, finely rayed.
    for (int x = 0; x < W; ++x) {
        // The noise varies with x alone, so a column has one base, one ray brightness and one
        // strength, and the light hangs in vertical rays.
        const float base = 230.0f + 70.0f * std::sin(fx(x) / 150.0f + 0.6f) + 40.0f * (fbm(fx(x) / 120.0f, 0.0f, 3, 93) - 0.5f);
        const float rays = 0.35f + 0.65f * fbm(fx(x) / 6.0f, 0.0f, 3, 95);
        const float strength = smoothstep(0.2f, 0.6f, fbm(fx(x) / 200.0f, 1.0f, 3, 97));
        for (int y = 0; y < 400; ++y) {
            const float d = base - fx(y);
            // Above the base the light fades slowly and below it sharply: it falls to about 0.37
            // after 110 pixels upwards but after 9 downwards.
            float v = d > 0 ? std::exp(-d / 110.0f) : std::exp(d / 9.0f);
            v *= rays * (0.35f + 0.65f * strength);
            const Color col = mix(hex(0x38FFA8), hex(0x9B5CFF), clamp01(d / 220.0f));
            c.addLight(x, y, col, v * 0.9f);
        }
    }
    // Dark ridges and a frozen lake that mirrors the sky faintly.
    c.fillBelow([](float x) { return 360.0f - 70.0f * ridged(x / 180.0f, 0.3f, 4, 99); }, hex(0x06101C));
    c.fillBelow([](float x) { return 380.0f - 25.0f * fbm(x / 90.0f, 0.7f, 3, 101); }, hex(0x0A1626));
    // Comes after the ridges, so that they are mirrored, and before the snowy bank, which is not.
    reflect(c, 392, hex(0x0B1C2C), 0.45f, 0.4f, 103);
    c.fillBelow([](float x) { return 440.0f - 20.0f * std::exp(-std::pow((x - 120.0f) / 160.0f, 2.0f)) + 4.0f * std::sin(x / 40.0f); },
                hex(0xC9D8EA));
    for (int y = 420; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float n = fbm(fx(x) / 40.0f, fx(y) / 10.0f, 3, 105);
            // Uses red as a mask: the pale bank passes 0.6 and gets shading, while dark water is
            // left alone.
            if (c.at(x, y).r > 0.6f) c.at(x, y) = mix(c.at(x, y), hex(0x8FA6C6), n * 0.5f);
        }
    }
    return c;
}

Canvas desertDunes() {
    Canvas c(W, H);
    const int horizon = 270;
    // The sky runs 40 rows past the horizon so that no gap opens where the far dune's crest dips
    // below it.
    c.verticalGradient(Gradient({{0.0f, hex(0x3B2566)}, {0.45f, hex(0xB5517A)}, {0.85f, hex(0xF59A5E)}, {1.0f, hex(0xFFD08A)}}),
                       0, horizon + 40);
    stars(c, 107, 120, 120, 0.5f);
    c.glow(320, horizon - 10, 300, hex(0xFFB070), 0.5f, 2.0f);
    c.fillCircle(320, horizon - 10, 56, hex(0xFFE7A8));
    // Dunes from far to near: lit faces warm, lee faces in violet shadow.
    struct Dune {
        float base, amp, period, phase;
        Color lit, shade;
    };
    const std::array<Dune, 4> dunes{{{horizon + 0.0f, 22, 170, 0.3f, hex(0xD98A66), hex(0x8A4F6A)},
                                     {horizon + 45.0f, 34, 230, 1.9f, hex(0xE69A5C), hex(0x8E4C5C)},
                                     {horizon + 105.0f, 46, 300, 4.1f, hex(0xF0A857), hex(0x93494F)},
                                     {horizon + 175.0f, 56, 380, 2.6f, hex(0xF7B65C), hex(0x9A4A45)}}};
    // Selects another row of noise for each dune, so their bumps differ.
    int index = 0;
    for (const Dune& d : dunes) {
        // A skewed wave: gentle windward slope, sharp crest.
        auto top = [&d, index](float x) {
            const float t = x / d.period * 2.0f * kPi + d.phase;
            const float wave = std::sin(t) + 0.35f * std::sin(2.0f * t + 0.5f);
            return d.base - d.amp * (0.6f + 0.4f * wave) + 6.0f * fbm(x / 90.0f, static_cast<float>(index), 3, 109);
        };
        // The same wave without base and noise, so the light follows the dune's large form and not
        // its small bumps. Keep both formulas in step.
        auto smoothTop = [&d](float x) {
            const float t = x / d.period * 2.0f * kPi + d.phase;
            return -d.amp * 0.4f * (std::sin(t) + 0.35f * std::sin(2.0f * t + 0.5f));
        };
        for (int x = 0; x < W; ++x) {
            const float t = top(fx(x));
            for (int y = std::max(0, static_cast<int>(t) - 1); y < H; ++y) {
                const float cov = clamp01(static_cast<float>(y) + 1.0f - t);
                // The crest's shadow line runs down and back, not straight down.
                const float xs = fx(x) - (fx(y) - t) * 1.3f;
                // Rows grow downwards, so a negative slope means ground that rises to the right,
                // and it falls in shade. A level stretch gives (0 + 0.8) / 1.2 = 0.67, which
                // smoothstep turns into about 0.74, still mostly lit.
                const float slope = smoothTop(xs + 2.0f) - smoothTop(xs - 2.0f);
                const float lit = smoothstep(-0.8f, 0.4f, slope);
                Color col = mix(d.shade, d.lit, lit);
                const float ripple = std::sin(fx(y) * 0.5f + fx(x) * 0.08f + 9.0f * fbm(fx(x) / 60.0f, fx(y) / 25.0f, 2, 111));
                col = scaled(col, 1.0f + 0.03f * ripple * lit - 0.12f * clamp01((fx(y) - t) / 120.0f));
                c.blend(x, y, col, cov);
            }
        }
        ++index;
    }
    // A caravan on the far crest.
    const Color dark = hex(0x3A1E3A);
    for (int i = 0; i < 4; ++i) {
        const float x = 420 + i * 16.0f, y = horizon + 0.0f + i * 1.5f;
        c.fillEllipse(x, y - 5, 6, 3.2f, dark);
        c.fillCircle(x - 1, y - 8, 2.6f, dark);
        c.strokeLine(x + 5, y - 6, x + 8, y - 10, 1.6f, dark);
        c.strokeLine(x - 4, y - 3, x - 4, y + 3, 1.2f, dark);
        c.strokeLine(x + 4, y - 3, x + 4, y + 3, 1.2f, dark);
    }
    return c;
}

Canvas cityLights() {
    Canvas c(W, H);
    const int waterline = 360;
    c.verticalGradient(Gradient({{0.0f, hex(0x0A0D2C)}, {0.5f, hex(0x33295E)}, {0.85f, hex(0xB5547A)}, {1.0f, hex(0xF08A6A)}}),
                       0, waterline);
    stars(c, 113, 150, 150, 0.6f);
    c.fillCircle(120, 80, 16, hex(0xFFF0D0));
    c.glow(120, 80, 90, hex(0xFFD8B0), 0.3f, 2.0f);
    Rng rng(127);
    struct Layer {
        // Size limits of a layer's buildings, their colour, and lit, the chance that a window is
        // lit.
        float minH, maxH, minW, maxW;
        Color body;
        float lit;
    };
    const std::array<Layer, 3> layers{{{40, 150, 24, 50, hex(0x3E3466), 0.15f},
                                       {60, 210, 30, 64, hex(0x211C42), 0.3f},
                                       {30, 130, 36, 80, hex(0x100E24), 0.45f}}};
    for (const Layer& l : layers) {
        // x advances at the foot of the body by the width just drawn plus a gap; the start lies up
        // to 30 pixels off the left side so that a building can be cut by it.
        for (float x = rng.range(-30, 0); x < W;) {
            const float w = rng.range(l.minW, l.maxW), h = rng.range(l.minH, l.maxH);
            const float top = waterline - h;
            c.fillRect(x, top, x + w - 2, waterline, l.body);
            if (rng.unit() < 0.3f) {
                c.strokeLine(x + w * 0.5f, top, x + w * 0.5f, top - 18, 1.5f, l.body);
                c.glow(x + w * 0.5f, top - 18, 6, hex(0xFF3030), 0.9f, 1.5f);
            }
            // A building 30 wide and 40 high at x = 0 gets rows at 326, 335, 344 and 353 and
            // columns at 4, 11 and 18, so 12 windows, each lit or left dark by its own draw.
            for (float wy = top + 6; wy < waterline - 6; wy += 9) {
                for (float wx = x + 4; wx < x + w - 7; wx += 7) {
                    if (rng.unit() < l.lit) {
                        const Color warm = mix(hex(0xFFD27A), hex(0xFFF3C4), rng.unit());
                        c.fillRect(wx, wy, wx + 3, wy + 4, warm);
                    }
                }
            }
            x += w + rng.range(0, 6);
        }
    }
    c.fillRect(0, waterline - 3, W, waterline, hex(0x0A0818));
    // Still water: a stretched, rippled mirror with bright vertical streaks.
    reflect(c, waterline, hex(0x0C0A22), 0.3f, 1.6f, 131);
    Canvas streaks = c.crop(0, waterline, W, H - waterline);
    for (int y = 0; y < streaks.height(); ++y) {
        for (int x = 0; x < W; ++x) {
            // Dividing by 3 stretches the mirrored lights threefold: 30 rows below the waterline
            // shows the row at 349. It reads above the waterline and writes below, so streaks
            // never feed on themselves.
            const Color& s = c.at(x, std::max(0, waterline - 1 - y / 3));
            const float bright = smoothstep(0.7f, 1.0f, (s.r + s.g) * 0.5f);
            c.addLight(x, waterline + y, hex(0xFFC880), bright * 0.25f);
        }
    }
    // Bokeh of lamps along the quay.
    for (int i = 0; i < 18; ++i) {
        const float x = rng.range(0, W), y = rng.range(430, 480);
        c.glow(x, y, rng.range(10, 22), mix(hex(0xFFB060), hex(0xFF7090), rng.unit()), 0.25f, 0.8f);
    }
    return c;
}

// Darkens the edges a little, so each picture reads as a framed photograph.
void vignette(Canvas& c) {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Both run from -1 to 1, so the sum of squares is 0 in the middle, 1 halfway along a
            // side and 2 in a corner. That leaves 100, 86 and 72 percent of the brightness.
            const float dx = (fx(x) - W * 0.5f) / (W * 0.5f), dy = (fx(y) - H * 0.5f) / (H * 0.5f);
            const float v = 1.0f - 0.28f * smoothstep(0.5f, 1.5f, dx * dx + dy * dy);
            Color& p = c.at(x, y);
            p = scaled(p, v);
            p.a = 1.0f;
        }
    }
}

}  // namespace

// Albums count from 1: 1 reads entry 0, and numbers out of range are clamped to the first or last
// entry. The table's order must match the switch in paint. The reference stays valid, as the table
// is static.
const AlbumTheme& AlbumPainter::theme(int album) {
    static const std::array<AlbumTheme, kCount> themes{{
        {"Morning Sea", hex(0xFFE2B0), hex(0x2A2450), hex(0xF0A070)},
        {"Starry Night", hex(0xE4ECFF), hex(0x0A1436), hex(0xFFD47A)},
        {"Mountain Lake", hex(0xF2FAFF), hex(0x1D3B4E), hex(0x8EC3EC)},
        {"Spring Blossoms", hex(0xFFF0F5), hex(0x6A3048), hex(0xFF9CB8)},
        {"Northern Lights", hex(0xDFFFF0), hex(0x061826), hex(0x38FFA8)},
        {"Desert Dunes", hex(0xFFF0D8), hex(0x4A2040), hex(0xF7B65C)},
        {"City Lights", hex(0xFFF2D6), hex(0x14112E), hex(0xFF8A70)},
    }};
    return themes[static_cast<size_t>(std::clamp(album, 1, kCount) - 1)];
}

Canvas AlbumPainter::paint(int album) {
    // A placeholder; each branch replaces it with a full-size canvas, which vignette needs because
    // it visits W by H pixels.
    Canvas c(1, 1);
    switch (album) {
        case 1: c = morningSea(); break;
        case 2: c = starryNight(); break;
        case 3: c = mountainLake(); break;
        case 4: c = springBlossoms(); break;
        case 5: c = northernLights(); break;
        case 6: c = desertDunes(); break;
        default: c = cityLights(); break;
    }
    vignette(c);
    return c;
}

}  // namespace tx::assets
