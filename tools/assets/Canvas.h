#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tx::assets {

// Straight (non-premultiplied) colour, every channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

Color hex(uint32_t rgb, float alpha = 1.0f);
Color mix(const Color& from, const Color& to, float t);
Color scaled(const Color& c, float factor);  // rgb only

float clamp01(float v);
float smoothstep(float edge0, float edge1, float v);

// Piecewise-linear colour ramp over 0..1.
class Gradient {
public:
    struct Stop {
        float at;
        Color color;
    };
    explicit Gradient(std::vector<Stop> stops);
    Color at(float t) const;

private:
    std::vector<Stop> stops_;
};

// A float RGBA picture with antialiased drawing; every shape takes its
// coverage from a signed distance, so edges are smooth at any size.
class Canvas {
public:
    Canvas(int width, int height, Color fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    void verticalGradient(const Gradient& g, int y0, int y1);
    // Source-over with the colour's alpha times coverage.
    void blend(int x, int y, const Color& c, float coverage = 1.0f);
    // Light added on top (rgb only), for glows and sparkles.
    void addLight(int x, int y, const Color& c, float amount);

    void fillCircle(float cx, float cy, float radius, const Color& c);
    void fillEllipse(float cx, float cy, float rx, float ry, const Color& c);
    void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, const Color& c);
    void fillRect(float x0, float y0, float x1, float y1, const Color& c);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, const Color& c);
    void strokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, const Color& c);
    void strokeLine(float x0, float y0, float x1, float y1, float width, const Color& c);
    // Everything below the curve y = top(x), antialiased along the curve.
    void fillBelow(const std::function<float(float)>& top, const Color& c);
    // Soft additive halo: intensity (1 - d/radius)^falloff.
    void glow(float cx, float cy, float radius, const Color& c, float strength, float falloff = 2.0f);

    // Composites `src` over this picture with its top-left corner at (dx, dy).
    void draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    Canvas crop(int x, int y, int w, int h) const;
    // Area-averaged resize, in premultiplied alpha so edges keep no fringe.
    Canvas resized(int w, int h) const;
    // Three box passes, close to a gaussian of the given radius.
    void blur(int radius);

    bool savePng(const std::string& path) const;

private:
    template <typename Distance>
    void fillShape(float minX, float minY, float maxX, float maxY, const Color& c, Distance distance);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace tx::assets
