#include "tools/effects-shot/BurstShowcase.h"

#include "objects/Obj.h"
#include "tx/Utils.h"

namespace tx::shots {

namespace {

// The picture is taken after this frame has been drawn.
constexpr std::int32_t lastFrame = 64;
// Frame of each picture's burst, -1 = never: by the last frame the pieces
// are 2, 24 and 60 updates old.
constexpr std::int32_t burstAt[4] = {-1, lastFrame - 2, lastFrame - 24, lastFrame - 60};
constexpr const char* captions[4] = {"the sprite", "2 frames after the burst", "24 frames after",
                                     "60 frames after"};
constexpr float pictureScale = 0.3f;

Obj& take() {
    Obj& s = *objPool.acquire();
    s.reset();
    return s;
}

}  // namespace

void BurstShowcase::init() {
    // The same scatter on every run, so the committed picture can be made again.
    seedRandomUnit(2024);
    for (int n = 0; n < 4; ++n) {
        const float cx = 200.0f + 400.0f * static_cast<float>(n % 2);
        const float cy = 150.0f + 300.0f * static_cast<float>(n / 2);
        Obj& p = take();
        // One picture four times: its piece is cut once and shared.
        p.setImage("album04");
        // The burst walks the sprite's size, not its drawn scale.
        p.width *= pictureScale;
        p.height *= pictureScale;
        p.scale = pictureScale;
        p.x = cx;
        p.y = cy - 10.0f;
        p.layer = 2;
        pictures_[static_cast<std::size_t>(n)] = &p;

        Obj& caption = take();
        caption.x = cx - 96.0f;
        caption.y = cy + 100.0f;
        caption.layer = 5;
        caption.setText(captions[n], 0, 18);
        caption.textColor = 0xC8C8C8;
    }
}

std::int32_t BurstShowcase::update() {
    if (frame_ == lastFrame) return 0;
    ++frame_;
    for (int n = 0; n < 4; ++n) {
        if (frame_ != burstAt[n]) continue;
        Obj& p = *pictures_[static_cast<std::size_t>(n)];
        p.vy = -6.0f;  // the pieces keep a tenth of it: a slow rise
        p.make_burst_particle();
        // The burst leaves its source alone: hiding it is the caller's part.
        p.release();
    }
    return 1;
}

}  // namespace tx::shots
