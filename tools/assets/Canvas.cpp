/*
 * Paints shapes, gradients and glows into a row-major array of float colours, then resizes, blurs
 * or saves the result. The antialiased shapes hand fillShape a distance function; it turns
 * distance into coverage and passes each pixel to blend, while glow goes through addLight. Those
 * two do the clipping, since at() checks no bounds. Shapes composite at once, so later calls cover
 * earlier ones. Pixel (x, y) is sampled at its centre, (x + 0.5, y + 0.5). Resizing and blurring
 * work on a premultiplied copy and convert back at the end.
 */
#include "tools/assets/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assets/WholeFile.h"

namespace tx::assets {

Color hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// t is not clamped, so values outside 0..1 extrapolate past either colour.
Color mix(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color scaled(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float smoothstep(float edge0, float edge1, float v) {
    // Edges given in falling order reverse the ramp: with edge0 = 1, edge1 = 0 and v = 0.25, t is
    // 0.75. Equal edges would divide by zero.
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Gradient::Gradient(std::vector<Stop> stops) : stops_(std::move(stops)) {}

// Needs at least one stop, in rising order; positions outside the stops take the end colours. Two
// stops at the same position make a hard step: t equal to it returns at the earlier stop and a
// larger t passes both, so span is never zero when used.
Color Gradient::at(float t) const {
    if (t <= stops_.front().at) return stops_.front().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const float span = stops_[i].at - stops_[i - 1].at;
            return mix(stops_[i - 1].color, stops_[i].color, (t - stops_[i - 1].at) / span);
        }
    }
    return stops_.back().color;
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::verticalGradient(const Gradient& g, int y0, int y1) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
        // Measured from the unclipped y0, so a band partly off the picture keeps its proportions.
        // For y0 = 0 and y1 = 4 the rows sample 0.125, 0.375, 0.625 and 0.875.
        const Color c = g.at((static_cast<float>(y - y0) + 0.5f) / static_cast<float>(y1 - y0));
        for (int x = 0; x < width_; ++x) at(x, y) = c;
    }
}

void Canvas::blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = clamp01(c.a * coverage);
    if (sa <= 0.0f) return;
    Color& d = at(x, y);
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f) return;
    // The old colour counts by its own alpha times what the new one lets through; dividing by outA
    // returns to straight colour. Half-opaque white over opaque black gives 0.5 grey with alpha 1,
    // but over an empty pixel it stays pure white with alpha 0.5.
    const float keep = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * keep) / outA;
    d.g = (c.g * sa + d.g * keep) / outA;
    d.b = (c.b * sa + d.b * keep) / outA;
    d.a = outA;
}

// Alpha is left alone, so light on a fully transparent pixel changes its colour but does not make
// it visible.
void Canvas::addLight(int x, int y, const Color& c, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0.0f) return;
    Color& d = at(x, y);
    d.r = std::min(1.0f, d.r + c.r * amount);
    d.g = std::min(1.0f, d.g + c.g * amount);
    d.b = std::min(1.0f, d.b + c.b * amount);
}

template <typename Distance>
void Canvas::fillShape(float minX, float minY, float maxX, float maxY, const Color& c, Distance distance) {
    // The extra pixel on each side takes in the soft rim, which reaches half a pixel beyond the
    // outline.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Distance is in pixels and negative inside: -0.5 or less is full coverage, 0 on the
            // outline is half, and 0.5 or more is none.
            blend(x, y, c, clamp01(0.5f - d));
        }
    }
}

void Canvas::fillCircle(float cx, float cy, float radius, const Color& c) {
    fillShape(cx - radius, cy - radius, cx + radius, cy + radius, c,
              [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Color& c) {
    // Turns the unit-circle distance back into pixels, exactly so along the shorter axis. With
    // radii 20 and 10, a point one pixel beyond the long end measures only 0.5, so the edge is
    // softer there. Both radii must be non-zero.
    const float k = std::min(rx, ry);
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float px, float py) {
        // Scaled-circle distance: exact enough for the mild ratios used here.
        return (std::hypot((px - cx) / rx, (py - cy) / ry) - 1.0f) * k;
    });
}

void Canvas::fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, const Color& c) {
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    // The sign of the area makes the inside positive for either winding of the corners.
    const float s = area < 0 ? -1.0f : 1.0f;
    auto edge = [s](float ax, float ay, float bx, float by, float px, float py) {
        const float len = std::hypot(bx - ax, by - ay);
        return s * ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / len;
    };
    fillShape(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}), std::max({y0, y1, y2}), c,
              [&](float px, float py) {
                  // The nearest edge decides, negated to match fillShape's negative inside.
                  // Corners must be distinct, as edge divides by the side's length. Triangles
                  // sharing an edge each cover its pixels by half, which composites to 0.75, not
                  // 1.
                  return -std::min({edge(x0, y0, x1, y1, px, py), edge(x1, y1, x2, y2, px, py),
                                    edge(x2, y2, x0, y0, px, py)});
              });
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, const Color& c) {
    fillRoundRect(x0, y0, x1, y1, 0.0f, c);
}

namespace {

// Symmetry folds the point into one quadrant, where qx and qy measure how far it lies past the box
// shrunk by radius. For a 10 by 10 box at the origin with radius 2, point (5, 9) gives qx = -3 and
// qy = 1, hence 1 - 2 = -1: one pixel inside. The radius should not exceed half the shorter side.
float roundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float qx = std::abs(px - cx) - ((x1 - x0) * 0.5f - radius);
    const float qy = std::abs(py - cy) - ((y1 - y0) * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void Canvas::fillRoundRect(float x0, float y0, float x1, float y1, float radius, const Color& c) {
    fillShape(x0, y0, x1, y1, c,
              [&](float px, float py) { return roundRectDistance(px, py, x0, y0, x1, y1, radius); });
}

void Canvas::strokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, const Color& c) {
    fillShape(x0 - width, y0 - width, x1 + width, y1 + width, c, [&](float px, float py) {
        // Taking the absolute distance centres the stroke on the outline, half its width to either
        // side.
        return std::abs(roundRectDistance(px, py, x0, y0, x1, y1, radius)) - width * 0.5f;
    });
}

void Canvas::strokeLine(float x0, float y0, float x1, float y1, float width, const Color& c) {
    const float hw = width * 0.5f;
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor keeps a zero-length line from dividing by zero; it comes out as a round dot.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    fillShape(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw, c,
              [&](float px, float py) {
                  // Clamping to the segment measures points past an end from the end itself, which
                  // rounds the caps.
                  const float t = clamp01(((px - x0) * dx + (py - y0) * dy) / len2);
                  return std::hypot(px - (x0 + dx * t), py - (y0 + dy * t)) - hw;
              });
}

void Canvas::fillBelow(const std::function<float(float)>& top, const Color& c) {
    for (int x = 0; x < width_; ++x) {
        const float t = top(static_cast<float>(x) + 0.5f);
        for (int y = std::max(0, static_cast<int>(std::floor(t)) - 1); y < height_; ++y) {
            // Coverage is the part of the pixel below the curve: with t = 10.25, row 9 gets none,
            // row 10 gets 0.75 and row 11 is full.
            blend(x, y, c, clamp01(static_cast<float>(y) + 1.0f - t));
        }
    }
}

void Canvas::glow(float cx, float cy, float radius, const Color& c, float strength, float falloff) {
    const int x0 = std::max(0, static_cast<int>(cx - radius));
    const int y0 = std::max(0, static_cast<int>(cy - radius));
    const int x1 = std::min(width_ - 1, static_cast<int>(cx + radius) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(cy + radius) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Also keeps the base of pow above zero, since a negative one with a fractional
            // falloff gives NaN.
            if (d >= radius) continue;
            addLight(x, y, c, strength * std::pow(1.0f - d / radius, falloff));
        }
    }
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) blend(dx + x, dy + y, src.at(x, y), opacity);
    }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j) {
        // Coordinates outside the picture repeat its border pixels, so the result has the full w
        // by h size.
        for (int i = 0; i < w; ++i) out.at(i, j) = at(std::clamp(x + i, 0, width_ - 1), std::clamp(y + j, 0, height_ - 1));
    }
    return out;
}

namespace {

// Colour times alpha, so that averaging weighs each pixel by its opacity. Opaque red averaged with
// an empty pixel gives r = 0.5 and a = 0.5, which converts back to pure red at half alpha rather
// than dark red.
struct Premul {
    float r, g, b, a;
};

std::vector<Premul> premultiply(const std::vector<Color>& px) {
    std::vector<Premul> out(px.size());
    for (size_t i = 0; i < px.size(); ++i) out[i] = {px[i].r * px[i].a, px[i].g * px[i].a, px[i].b * px[i].a, px[i].a};
    return out;
}

Color unpremultiply(const Premul& p) {
    // Almost no alpha leaves no usable colour, and dividing by it would blow up rounding errors.
    if (p.a <= 1e-6f) return {0, 0, 0, 0};
    return {clamp01(p.r / p.a), clamp01(p.g / p.a), clamp01(p.b / p.a), clamp01(p.a)};
}

// Area-weighted resample of `n` source samples (stride apart) into `m`.
void resampleLine(const Premul* src, int n, int srcStride, Premul* dst, int m, int dstStride) {
    // Source samples per output sample. For n = 3 and m = 2 it is 1.5: the first output takes
    // sample 0 whole and half of sample 1, then divides by 1.5. When enlarging, an output lying
    // within one sample simply copies it.
    const float step = static_cast<float>(n) / static_cast<float>(m);
    for (int i = 0; i < m; ++i) {
        const float a = static_cast<float>(i) * step, b = a + step;
        Premul sum{0, 0, 0, 0};
        for (int k = static_cast<int>(a); k < n && static_cast<float>(k) < b; ++k) {
            const float w = std::min(b, static_cast<float>(k + 1)) - std::max(a, static_cast<float>(k));
            const Premul& s = src[k * srcStride];
            sum.r += s.r * w;
            sum.g += s.g * w;
            sum.b += s.b * w;
            sum.a += s.a * w;
        }
        dst[i * dstStride] = {sum.r / step, sum.g / step, sum.b / step, sum.a / step};
    }
}

void boxPass(std::vector<Premul>& px, int w, int h, int radius, bool horizontal) {
    const int lines = horizontal ? h : w, len = horizontal ? w : h;
    // Each line is copied first, because results overwrite px while the window still needs the
    // original values.
    std::vector<Premul> line(len);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int k) { return horizontal ? static_cast<size_t>(l) * w + k : static_cast<size_t>(k) * w + l; };
        for (int k = 0; k < len; ++k) line[k] = px[idx(k)];
        const float norm = 1.0f / static_cast<float>(2 * radius + 1);
        Premul acc{0, 0, 0, 0};
        // Fills the window around sample 0, repeating the end samples beyond the line so that
        // borders do not darken.
        for (int k = -radius; k <= radius; ++k) {
            const Premul& s = line[std::clamp(k, 0, len - 1)];
            acc.r += s.r, acc.g += s.g, acc.b += s.b, acc.a += s.a;
        }
        for (int k = 0; k < len; ++k) {
            px[idx(k)] = {acc.r * norm, acc.g * norm, acc.b * norm, acc.a * norm};
            // Slides the window by one sample, so the cost per pixel does not grow with radius.
            // With radius 1, moving from k = 0 to 1 drops the repeated sample 0 and adds sample 2.
            const Premul& out = line[std::clamp(k - radius, 0, len - 1)];
            const Premul& in = line[std::clamp(k + radius + 1, 0, len - 1)];
            acc.r += in.r - out.r, acc.g += in.g - out.g, acc.b += in.b - out.b, acc.a += in.a - out.a;
        }
    }
}

}  // namespace

Canvas Canvas::resized(int w, int h) const {
    const std::vector<Premul> src = premultiply(pixels_);
    // Rows are resampled first, so mid has the new width but the old height; the column pass then
    // steps through it with stride w. Both sizes must be positive.
    std::vector<Premul> mid(static_cast<size_t>(w) * height_), dst(static_cast<size_t>(w) * h);
    for (int y = 0; y < height_; ++y) resampleLine(&src[static_cast<size_t>(y) * width_], width_, 1, &mid[static_cast<size_t>(y) * w], w, 1);
    for (int x = 0; x < w; ++x) resampleLine(&mid[x], height_, w, &dst[x], h, w);
    Canvas out(w, h);
    for (size_t i = 0; i < dst.size(); ++i) out.pixels_[i] = unpremultiply(dst[i]);
    return out;
}

void Canvas::blur(int radius) {
    if (radius <= 0) return;
    std::vector<Premul> px = premultiply(pixels_);
    // Each pass spreads by radius, so a radius of 2 reaches 6 pixels in each direction. The canvas
    // does not grow, so a halo needs empty margin around the shape.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, width_, height_, radius, true);
        boxPass(px, width_, height_, radius, false);
    }
    for (size_t i = 0; i < px.size(); ++i) pixels_[i] = unpremultiply(px[i]);
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        // Rows are found through pitch, as a surface may pad them beyond width * 4 bytes.
        Uint8* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color& c = at(x, y);
            row[x * 4 + 0] = byte(c.r);
            row[x * 4 + 1] = byte(c.g);
            row[x * 4 + 2] = byte(c.b);
            row[x * 4 + 3] = byte(c.a);
        }
    }
    std::string why;
    // Starts true so that a failure before the encoder runs is reported from why.
    bool encoded = true;
    const bool ok = writeWholeFile(
        path,
        [&](std::FILE* stream) {
            // SDL_FALSE leaves the stream open when the wrapper closes, since writeWholeFile
            // provided it; the 1 passed below makes the encoder free the wrapper.
            SDL_RWops* out = SDL_RWFromFP(stream, SDL_FALSE);
            encoded = out && IMG_SavePNG_RW(s, out, 1) == 0;
            return encoded;
        },
        why);
    SDL_FreeSurface(s);
    // The encoder has said why it failed; else it is the disk's reason.
    if (!ok && encoded) SDL_SetError("%s", why.c_str());
    return ok;
}

}  // namespace tx::assets
