#pragma once
// The sprite: moves, spins, scales, fades, runs out of life, and shows an
// image or a black box and a typewriter text through the draw queue.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tx/Pool.h"

namespace tx {

class Obj {
public:
    Obj() = default;
    virtual ~Obj();
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    virtual void reset();
    virtual void release();
    virtual void setImage(std::string_view name);
    virtual void update();
    virtual void expire();
    virtual void move();
    virtual void draw();
    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual void makeAfterimage();
    virtual std::int32_t burstDensity() { return 1; }
    virtual void make_burst_particle();
    virtual void setText(std::string_view text, std::int32_t pace, std::int32_t fontSize);

    std::int32_t layer = 0;
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float ax = 0, ay = 0;
    float angle = 0, angleSpeed = 0, angleAccel = 0;
    float scale = 1.0f;
    float width = -1.0f, height = -1.0f;
    float alpha = 255.0f;
    float alphaSpeed = 0;
    std::int32_t blendMode = 0;
    std::int32_t brightness = 255;
    std::int32_t transFlag = 1;
    bool free = false;
    bool visible = true;
    std::int32_t life = -1;
    std::uint32_t age = 0;
    std::int32_t fontSize = 24;
    std::int32_t textColor = 0xFFFFFF;
    bool wobble = false;
    std::int32_t pulse = 0;
    std::int32_t image = -1;
    bool ownsImage = false;
    bool hasImage = false;
    std::string text;
    std::int32_t textShown = -1;
    std::int32_t textPace = -1;
    std::int32_t textWait = -1;
    bool burstLowerTriangle = false;

protected:
    // Toward zero like a plain cast, but held at the int32 limits (NaN gives 0):
    // a sprite that has flown far away must not make the conversion undefined.
    static std::int32_t toInt(double value);
};

// Made once, in objects/Obj.cpp, where the sprite's own update and draw can
// be inlined into the pool's passes.
extern template class Pool<Obj>;

extern Pool<Obj> objPool;

// Source image handle -> the 8 x 8 piece every burst of that image shows.
// Filled by make_burst_particle and never emptied while the program runs; the
// pieces live until the platform ends.
extern std::unordered_map<std::int32_t, std::int32_t> tileCache;

}  // namespace tx
