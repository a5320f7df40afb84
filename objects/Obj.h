#pragma once
// The sprite: moves, spins, scales, fades, runs out of life, and shows an
// image or a black box and a typewriter text through the draw queue.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tx/Pool.h"

namespace tx {

// The rectangle of a sprite's picture, in the picture's pixels, that every
// piece of the sprite's burst shows.
struct BurstCut {
    std::int32_t x = 0, y = 20, width = 8, height = 8;
    friend bool operator==(const BurstCut&, const BurstCut&) = default;
};

// A sprite's fields with their defaults: what a new sprite holds and what
// reset() gives back, written only here.
struct ObjFields {
    std::int32_t layer = 0;      // draw-queue layer 0 (drawn first) to 5
    float x = 0, y = 0;          // centre of the picture or box; the text's top-left corner
    float vx = 0, vy = 0;        // velocity, pixels per frame
    float ax = 0, ay = 0;        // acceleration, added to vx, vy every frame
    float angle = 0;             // turn of the picture, radians, clockwise
    float angleSpeed = 0;        // added to angle every frame
    float angleAccel = 0;        // added to angleSpeed every frame
    float scale = 1.0f;          // size of the picture, 1 as loaded
    float width = -1.0f;         // pixels; -1 until setImage measures the picture
    float height = -1.0f;        // the box without a picture, and a button's hit area
    float alpha = 255.0f;        // opacity 0 to 255, with blendMode 1 or 2
    float alphaSpeed = 0;        // added to alpha every frame: a fade in or out
    std::int32_t blendMode = 0;  // 0 opaque, 1 alpha blending, 2 additive
    std::int32_t brightness = 255;  // 0 (black) to 255 (as it is), for picture, box and text
    std::int32_t transFlag = 1;  // 1: the picture's own transparency counts; 0: it is ignored
    bool visible = true;         // false: nothing drawn, everything else goes on
    std::int32_t life = -1;      // frames left; at 0 the sprite releases itself; -1: for ever
    std::uint32_t age = 0;       // frames since reset()
    std::int32_t fontSize = 24;  // of the text; 0 draws none
    std::int32_t textColor = 0xFFFFFF;  // of the text, 0xRRGGBB
    bool wobble = false;         // drifts sideways at random
    std::int32_t pulse = 0;      // non-zero: scale swings by 1/pulse around 1, overriding scale
    std::int32_t image = -1;     // the picture's handle, -1 none; setImage sets it
    bool ownsImage = false;      // release() deletes the picture (one not from the cache)
    bool hasImage = false;       // true: draw the picture; false: a black width x height box
    std::string text;            // shown by the typewriter, in the game's text encoding
    std::int32_t textShown = -1;  // bytes of text shown so far; negative: all of it
    std::int32_t textPace = -1;  // drawn frames per character revealed; setText sets it
    std::int32_t textWait = -1;  // drawn frames left until the next character
    bool burstLowerTriangle = false;  // a burst makes the pieces on and below the diagonal only
    BurstCut burstCut;           // where the pieces of a burst are cut from the picture

    friend bool operator==(const ObjFields&, const ObjFields&) = default;
};

class Obj : public ObjFields {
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

    // Idle in its pool; release() sets it, reset() leaves it.
    bool free = false;

protected:
    // Toward zero like a plain cast, but held at the int32 limits (NaN gives 0):
    // a sprite that has flown far away must not make the conversion undefined.
    static std::int32_t toInt(double value);
};

// Made once, in objects/Obj.cpp, where the sprite's own update and draw can
// be inlined into the pool's passes.
extern template class Pool<Obj>;

extern Pool<Obj> objPool;

// A picture and the cut of it that a burst shows.
struct BurstPiece {
    std::int32_t image = -1;
    BurstCut cut;
    friend bool operator==(const BurstPiece&, const BurstPiece&) = default;
};
struct BurstPieceHash {
    std::size_t operator()(const BurstPiece& piece) const;
};

// Source image and cut -> the piece every burst of that image with that cut
// shows. Filled by make_burst_particle and never emptied while the program
// runs; the pieces live until the platform ends.
extern std::unordered_map<BurstPiece, std::int32_t, BurstPieceHash> tileCache;

}  // namespace tx
