/*
 * Sets up a background and three thrown pictures, then asks each thrown one for an afterimage on
 * every update until the frame limit. init has to run first, because update follows the pointers
 * it stores. The objects come from objPool; movers_ only refers to them.
 */
#include "tools/effects-shot/AfterimageShowcase.h"

#include <string>

#include "objects/Obj.h"

namespace tx::shots {

namespace {

constexpr std::int32_t lastFrame = 36;

struct Throw {
    float x, y, vx, vy, ay, spin, scale;
};
constexpr Throw throws[3] = {
    {60, 520, 11.0f, -19.0f, 0.55f, 0.07f, 1.2f},
    {740, 560, -13.0f, -16.0f, 0.45f, -0.05f, 1.0f},
    {100, 120, 16.0f, 2.0f, 0.1f, 0.12f, 0.8f},
};

Obj& take() {
    Obj& s = *objPool.acquire();
    s.reset();
    return s;
}

}  // namespace

void AfterimageShowcase::init() {
    Obj& back = take();
    back.setImage("title_back");
    back.x = 400;
    back.y = 300;
    back.brightness = 70;
    for (int n = 0; n < 3; ++n) {
        const Throw& t = throws[n];
        Obj& m = take();
        // n runs from 0 to 2, giving s_album02 to s_album04.
        m.setImage("s_album0" + std::to_string(n + 2));
        m.x = t.x;
        m.y = t.y;
        m.vx = t.vx;
        m.vy = t.vy;
        m.ay = t.ay;
        m.angleSpeed = t.spin;
        m.scale = t.scale;
        m.layer = 4;
        movers_[static_cast<std::size_t>(n)] = &m;
    }
}

std::int32_t AfterimageShowcase::update() {
    // frame_ stops at the limit, so further calls keep returning 0 and add no afterimages.
    if (frame_ == lastFrame) return 0;
    ++frame_;
    for (Obj* m : movers_) m->makeAfterimage();
    return 1;
}

}  // namespace tx::shots
