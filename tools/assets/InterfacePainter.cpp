/*
 * Paints the gallery's screen art in code and returns each piece as a fresh Canvas. The two text
 * renderers are the only state kept between calls, so the pieces can be painted in any order.
 * Lettering is rendered to small canvases and centred by drawCentred; the logo and the title
 * collect theirs on a transparent layer first, whose silhouette then becomes the shadow or halo
 * beneath it. Button, title and belt take their colours from the AlbumPainter theme of the album
 * number. Layers are laid from back to front, so the order of the drawing calls decides what
 * covers what.
 */
#include "tools/assets/InterfacePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/assets/AlbumPainter.h"
#include "tools/assets/Noise.h"

namespace tx::assets {

namespace {

// The centre of pixel `v`: pixel 0 is sampled at 0.5, which keeps shapes symmetric about the
// middle of a canvas.
float fx(int v) { return static_cast<float>(v) + 0.5f; }

// Works on its own copy and shifts only a to z; every other byte, accented letters included,
// passes through unchanged.
std::string upper(std::string s) {
    for (char& ch : s) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return s;
}

// The same shape in a flat colour, for shadows and outlines.
Canvas silhouette(const Canvas& src, const Color& c) {
    // Alpha is the source's times the colour's, so soft edges stay soft: 0.5 under a 0.8 colour
    // gives 0.4.
    Canvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) out.at(x, y) = {c.r, c.g, c.b, src.at(x, y).a * c.a};
    }
    return out;
}

// `src` with a soft shadow of its own shape, on a canvas padded by `pad`.
Canvas withShadow(const Canvas& src, const Color& shadow, int blur, int pad, int offset) {
    // With `pad` 0 the result keeps the size of `src`, and shadow that spreads past the edge is
    // lost.
    Canvas out(src.width() + 2 * pad, src.height() + 2 * pad);
    Canvas s(out.width(), out.height());
    s.draw(silhouette(src, shadow), pad + offset, pad + offset);
    s.blur(blur);
    // The blur spreads the shadow thin; strengthen it back.
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) s.at(x, y).a = clamp01(s.at(x, y).a * 1.8f);
    }
    out.draw(s, 0, 0);
    out.draw(src, pad, pad);
    return out;
}

// Two triangles that share the horizontal diagonal; `r` is the distance from the centre to each
// tip.
void diamond(Canvas& c, float cx, float cy, float r, const Color& col) {
    c.fillTriangle(cx - r, cy, cx, cy - r, cx + r, cy, col);
    c.fillTriangle(cx - r, cy, cx + r, cy, cx, cy + r, col);
}

// Rounds the corner to a whole pixel, so a source 5 wide centred on 320 starts at 318 (from
// 317.5).
void drawCentred(Canvas& dst, const Canvas& src, float cx, float cy) {
    dst.draw(src, static_cast<int>(std::lround(cx - src.width() * 0.5f)), static_cast<int>(std::lround(cy - src.height() * 0.5f)));
}

}  // namespace

// Both renderers are kept by reference and must outlive the painter.
InterfacePainter::InterfacePainter(const TextRenderer& serif, const TextRenderer& sans) : serif_(serif), sans_(sans) {}

Canvas InterfacePainter::background() const {
    const int w = 800, h = 600;
    Canvas c(w, h);
    c.verticalGradient(Gradient({{0.0f, hex(0x0C1230)}, {0.5f, hex(0x24204E)}, {1.0f, hex(0x3A2452)}}), 0, h);
    // Drifting veils of colour.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Two independent noise fields, one for each tint. Only values above the lower
            // threshold add light: n = 0.65 is halfway from 0.5 to 0.8 and adds 0.5 * 0.22 = 0.11
            // of the teal.
            const float n = fbm(fx(x) / 220.0f, fx(y) / 160.0f, 5, 201);
            const float m = fbm(fx(x) / 300.0f + 7.0f, fx(y) / 200.0f, 4, 203);
            c.addLight(x, y, hex(0x3FA7B8), smoothstep(0.5f, 0.8f, n) * 0.22f);
            c.addLight(x, y, hex(0xC0508A), smoothstep(0.55f, 0.85f, m) * 0.2f);
        }
    }
    // Light falling in from the upper right.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The angle around a source above the canvas at (760, -80): 0 points left, and a
            // quarter turn points straight down. The sine makes 23 rays per full turn, the sixth
            // power narrows them, and the smoothstep fades out those close to the horizontal.
            const float ang = std::atan2(fx(y) + 80.0f, 760.0f - fx(x));
            const float ray = std::pow(0.5f + 0.5f * std::sin(ang * 23.0f), 6.0f) * smoothstep(0.3f, 1.4f, ang);
            const float dist = std::hypot(fx(x) - 760.0f, fx(y) + 80.0f);
            c.addLight(x, y, hex(0xFFE6C0), ray * 0.08f * std::exp(-dist / 700.0f));
        }
    }
    c.glow(700, 20, 420, hex(0xFFD9B0), 0.22f, 2.0f);
    // Bokeh: out-of-focus lights of different sizes.
    Rng rng(207);
    Canvas bokeh(w, h);
    // The lights and the dust below draw from the same generator, so changing the count or the
    // draws here moves the dust as well.
    for (int i = 0; i < 60; ++i) {
        const float x = rng.range(0, w), y = rng.range(0, h), r = rng.range(6, 38);
        const Color col = mix(hex(0x7FD8FF), hex(0xFFB0D8), rng.unit());
        bokeh.fillCircle(x, y, r, {col.r, col.g, col.b, rng.range(0.05f, 0.18f)});
        // A square of side 2r with corner radius r is a circle, so this gives each disc a brighter
        // rim.
        bokeh.strokeRoundRect(x - r, y - r, x + r, y + r, r, 1.2f, {col.r, col.g, col.b, 0.12f});
    }
    bokeh.blur(1);
    c.draw(bokeh, 0, 0);
    // Faint dust.
    for (int i = 0; i < 400; ++i) {
        c.addLight(rng.below(w), rng.below(h), hex(0xFFFFFF), rng.range(0.05f, 0.35f));
    }
    // Forces every pixel opaque, whatever alpha the layers above have left.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) c.at(x, y).a = 1.0f;
    }
    return c;
}

Canvas InterfacePainter::logo() const {
    const int w = 640, h = 240;
    Canvas c(w, h);
    const Color ink = hex(0x1B2350);
    const Color gold = hex(0xC0923A);
    const Canvas name = serif_.render("LUMEN", 96, ink, 24);
    const Canvas sub = sans_.render("PICTURE  GALLERY", 22, gold, 7);
    const Canvas tag = serif_.render("seven albums of light", 20, hex(0x4A4F78));
    Canvas art(w, h);
    drawCentred(art, name, w * 0.5f, 92);
    const float lineY = 158;
    // Half the subtitle's width plus 14 pixels of air. The rules on both sides stop here, so they
    // adapt to the rendered width of the text.
    const float gap = sub.width() * 0.5f + 14.0f;
    art.strokeLine(70, lineY, w * 0.5f - gap, lineY, 1.6f, gold);
    art.strokeLine(w * 0.5f + gap, lineY, w - 70, lineY, 1.6f, gold);
    diamond(art, 70, lineY, 4, gold);
    diamond(art, w - 70.0f, lineY, 4, gold);
    drawCentred(art, sub, w * 0.5f, lineY);
    drawCentred(art, tag, w * 0.5f, 196);
    // The shadow is made from the finished layer, so letters, rules and diamonds cast it together.
    // No padding: the logo must stay 640 by 240.
    c.draw(withShadow(art, hex(0x1B2350, 0.25f), 3, 0, 2), 0, 0);
    return c;
}

// White throughout, with the shape only in alpha.
Canvas InterfacePainter::particle() const {
    const int s = kParticleSize;
    Canvas c(s, s);
    const float r = s * 0.5f;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float d = std::hypot(fx(x) - r, fx(y) - r);
            // A Gaussian with a spread of 9 pixels. It never reaches zero by itself, so the next
            // line fades it out between 24 and 32 pixels from the centre; otherwise the square's
            // edge could show.
            const float core = std::exp(-d * d / (2.0f * 9.0f * 9.0f));
            const float a = core * (1.0f - smoothstep(r * 0.75f, r, d));
            c.at(x, y) = {1.0f, 1.0f, 1.0f, a};
        }
    }
    return c;
}

// `album` picks the theme and the badge number. Both variants share one geometry and differ only
// in colours, sheen and an extra white outline, so swapping them does not shift the button.
Canvas InterfacePainter::button(int album, const Canvas& picture, bool highlighted) const {
    const int s = kButtonSize;
    const AlbumTheme& t = AlbumPainter::theme(album);
    Canvas c(s, s);
    const float inset = 3.0f;
    // The frame's drop shadow, then the frame itself.
    Canvas shadow(s, s);
    shadow.fillRoundRect(inset, inset + 1.5f, s - inset, s - inset + 1.5f, 10, hex(0x000000, 0.55f));
    shadow.blur(1);
    c.draw(shadow, 0, 0);
    const Color rim = highlighted ? hex(0xFFF1C8) : hex(0xC9A15A);
    c.fillRoundRect(inset, inset, s - inset, s - inset, 10, rim);
    c.fillRoundRect(inset + 3, inset + 3, s - inset - 3, s - inset - 3, 7, t.deep);
    // The miniature: the picture's centre square, rounded to sit in the frame.
    const int side = std::min(picture.width(), picture.height());
    // 80 - 6 - 10 = 64 pixels, which puts the miniature at offset 8 and leaves a dark border
    // between it and the rim.
    const int inner = s - 2 * static_cast<int>(inset) - 10;
    // An 800 by 600 picture is cut to the 600 by 600 square that starts at x = 100, so scaling
    // does not distort it.
    Canvas mini = picture.crop((picture.width() - side) / 2, (picture.height() - side) / 2, side, side).resized(inner, inner);
    const int off = (s - inner) / 2;
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            // When highlighted, a channel at 0 rises to 0.2, one at 0.5 to 0.6, and one at 1
            // stays.
            Color p = mini.at(x, y);
            // Lifted like a screen blend: darks brighten most, lights do not burn out.
            if (highlighted) p = {1.0f - (1.0f - p.r) * 0.8f, 1.0f - (1.0f - p.g) * 0.8f, 1.0f - (1.0f - p.b) * 0.8f, 1.0f};
            // Signed distance to a rounded square of corner radius 5, negative inside. Coverage is
            // 0.5 - d, which smooths the edge: the middle of a side has d = -0.5 and is fully
            // covered, while the corner pixel has d of about 1.4 and is left out.
            const float qx = std::abs(fx(x) - inner * 0.5f) - (inner * 0.5f - 5.0f);
            const float qy = std::abs(fx(y) - inner * 0.5f) - (inner * 0.5f - 5.0f);
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 5.0f;
            c.blend(off + x, off + y, {clamp01(p.r), clamp01(p.g), clamp01(p.b), 1.0f}, clamp01(0.5f - d));
        }
    }
    // A sheen across the glass, stronger under the pointer.
    for (int y = off; y < off + inner; ++y) {
        for (int x = off; x < off + inner; ++x) {
            // Brightest at the upper left and falling along the diagonal to nothing where the two
            // coordinates add up to 96.
            const float band = smoothstep(0.0f, 1.0f, 1.0f - (fx(x) + fx(y)) / (1.2f * s));
            c.addLight(x, y, hex(0xFFFFFF), band * (highlighted ? 0.18f : 0.08f));
        }
    }
    c.strokeRoundRect(off + 0.5f, off + 0.5f, off + inner - 0.5f, off + inner - 0.5f, 5, 1.0f, hex(0x000000, 0.45f));
    if (highlighted) c.strokeRoundRect(inset + 0.8f, inset + 0.8f, s - inset - 0.8f, s - inset - 0.8f, 9.5f, 1.5f, hex(0xFFFFFF));
    // The album number in a small badge.
    const float bx = s - inset - 12.0f, by = s - inset - 12.0f;
    // A disc of 9.5 under one of 8 leaves a ring 1.5 pixels wide in the rim's colour.
    c.fillCircle(bx, by, 9.5f, highlighted ? hex(0xFFF1C8) : hex(0xC9A15A));
    c.fillCircle(bx, by, 8.0f, t.deep);
    drawCentred(c, sans_.render(std::to_string(album), 12, highlighted ? hex(0xFFFFFF) : hex(0xF0DDB0)), bx + 0.5f, by);
    return c;
}

// `album` must be 1 to 7, as it indexes the numerals without a check.
Canvas InterfacePainter::title(int album) const {
    const AlbumTheme& t = AlbumPainter::theme(album);
    const int w = kTitleWidth, h = kTitleHeight;
    Canvas art(w, h);
    const Canvas name = serif_.render(t.title, 52, t.light);
    const std::array<const char*, 7> numerals{"I", "II", "III", "IV", "V", "VI", "VII"};
    const Canvas number = sans_.render(std::string("ALBUM  ") + numerals[static_cast<size_t>(album - 1)], 16, t.accent, 5);
    drawCentred(art, number, w * 0.5f, 24);
    // The rules run from 150 pixels either side of the middle to 10 pixels short of the numeral
    // line, whose width varies with the album.
    art.strokeLine(w * 0.5f - 150, 24, w * 0.5f - number.width() * 0.5f - 10, 24, 1.2f, t.accent);
    art.strokeLine(w * 0.5f + number.width() * 0.5f + 10, 24, w * 0.5f + 150, 24, 1.2f, t.accent);
    drawCentred(art, name, w * 0.5f, 72);
    // A dark halo behind the letters keeps them legible over any picture.
    Canvas halo = silhouette(art, hex(0x000000, 0.8f));
    halo.blur(4);
    for (int y = 0; y < h; ++y) {
        // The blur thins the halo, so alpha is raised again: anything from about 0.46 up becomes
        // solid, and only the outer fringe stays soft.
        for (int x = 0; x < w; ++x) halo.at(x, y).a = clamp01(halo.at(x, y).a * 2.2f);
    }
    Canvas c(w, h);
    c.draw(halo, 0, 0);
    // A second, sharp shadow, one pixel right and two down, between the halo and the letters.
    c.draw(silhouette(art, hex(0x000000, 0.7f)), 1, 2);
    c.draw(art, 0, 0);
    return c;
}

Canvas InterfacePainter::belt(int album) const {
    const AlbumTheme& t = AlbumPainter::theme(album);
    const int w = kBeltWidth, h = kBeltHeight;
    Canvas c(w, h);
    // A band with a woven texture that repeats exactly every `w` pixels.
    const int cells = 16;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The width spans exactly 16 noise cells, and the same count goes to fbm as its last
            // argument. Change the two together or the ends stop matching. The seed gives each
            // album its own weave.
            const float n = fbm(fx(x) * cells / w, fx(y) / 14.0f, 3, 300 + static_cast<uint32_t>(album), cells);
            // Full brightness on the centre line, falling to about three quarters at the upper and
            // lower edges.
            const float v = 1.0f - 0.5f * std::abs(fx(y) - h * 0.5f) / h;
            Color col = scaled(t.deep, (0.8f + 0.5f * n) * v);
            col.a = 0.88f;
            c.at(x, y) = col;
        }
    }
    // The lines start and end 2 pixels outside the canvas, so that their ends do not show at the
    // joins.
    for (float y : {4.0f, h - 4.0f}) c.strokeLine(-2, y, w + 2, y, 1.4f, t.accent);
    for (float y : {1.5f, h - 1.5f}) c.strokeLine(-2, y, w + 2, y, 0.8f, {t.accent.r, t.accent.g, t.accent.b, 0.5f});
    // Two lettered panels and two ornaments; whatever crosses an edge is
    // drawn again on the other side, so the strip tiles without a seam.
    Canvas motif(w, h);
    const Canvas label = sans_.render(upper(t.title), 14, t.light, 4);
    // The panels are centred on 128 and 384, between the ornaments at 0, 256 and 512. The
    // ornaments at 0 and 512 are each half cut off and complete one another when strips meet.
    for (int k = 0; k < 2; ++k) {
        const float cx = w * 0.25f + k * w * 0.5f;
        drawCentred(motif, label, cx, h * 0.5f);
        for (float dx : {-1.0f, 1.0f}) {
            const float ox = cx + dx * (label.width() * 0.5f + 16.0f);
            diamond(motif, ox, h * 0.5f, 2.5f, t.accent);
        }
    }
    for (float cx : {0.0f, w * 0.5f, static_cast<float>(w)}) {
        diamond(motif, cx, h * 0.5f, 7.0f, t.accent);
        diamond(motif, cx, h * 0.5f, 4.0f, t.deep);
        diamond(motif, cx, h * 0.5f, 2.0f, t.light);
    }
    c.draw(motif, 0, 0);
    return c;
}

}  // namespace tx::assets
