// Catch the falling stars: twelve stars fall, one after another, each from a
// place and at a speed of its own; the basket follows the mouse, or the arrow
// keys. A caught star bursts into sparks, a missed one is gone; the night's
// music plays on in a loop. Escape quits.
//
// Everything random comes from tx::randomInt, and replays keep the keys, so
// a round recorded with --record NAME and played back with --replay PATH
// catches the same stars, whether the mouse or the arrows steered it.

#include <tx/engine.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kStarsInARound = 12;
constexpr float kBasketY = kHeight - 40;
constexpr float kBasketReach = 56;  // half the basket and half a star
constexpr int kKeyStep = 8;         // pixels a frame while an arrow key is held
constexpr int kEndFrames = 75;      // the last line stays this long

// guide: stars-text
// A line of text centred on x: textWidth measures it as queueText draws it.
void centre(tx::Obj& line, std::string_view text, int fontSize, float x) {
    line.setText(text, 0, fontSize);
    line.x = x - static_cast<float>(tx::textWidth(text, fontSize)) / 2;
}
// guide: end

class StarsScene : public tx::Scene {
public:
    void init() override {
        // The sound effects at about two thirds of their loudness.
        tx::cache->setSoundVolume(160);
        catchSound = tx::cache->getSound("catch.wav");
        missSound = tx::cache->getSound("miss.wav");
        // The first second once, then the rest over and over.
        tx::cache->setMusicVolume(128);
        tx::cache->loopMusic("night", 1000);  // stars_data/bgm/night.mp3

        basket = take(3);
        basket->setImage("basket");
        basket->x = kWidth / 2.0f;
        basket->y = kBasketY;

        title = take(5);
        title->y = 16;
        title->textColor = 0xFFE080;
        centre(*title, "星をつかまえろ！ Catch the stars", 24, kWidth / 2.0f);
        score = take(5);
        score->y = 52;
        showScore();
        lastMouseX = tx::input->mouseX();
    }

    std::int32_t update() override {
        if (tx::input->keyEscape().pressed || tx::GetWindowUserCloseFlag(1) != 0) return 0;
        ++frame;
        steer();
        if (fallen < kStarsInARound && frame >= nextStarAt) drop();
        for (tx::Obj*& star : stars)
            if (star) fall(star);
        if (fallen == kStarsInARound && none()) {
            if (ending == 0) finish();
            if (++ending == kEndFrames) return 0;
        }
        return 1;
    }

    void cleanup() override {}

private:
    tx::Obj* take(std::int32_t layer) {
        tx::Obj* sprite = tx::objPool.acquire();
        sprite->reset();
        sprite->layer = layer;
        sprite->blendMode = tx::DX_BLENDMODE_ALPHA;
        return sprite;
    }

    // The mouse where it moved, else the arrow keys.
    void steer() {
        const int mouseX = tx::input->mouseX();
        if (mouseX != lastMouseX) basket->x = static_cast<float>(mouseX);
        lastMouseX = mouseX;
        if (tx::input->key(tx::Key::Left).down) basket->x -= kKeyStep;
        if (tx::input->key(tx::Key::Right).down) basket->x += kKeyStep;
        if (basket->x < 0) basket->x = 0;
        if (basket->x > kWidth) basket->x = kWidth;
    }

    void drop() {
        for (tx::Obj*& star : stars) {
            if (star) continue;
            star = take(2);
            star->setImage("star");
            star->x = static_cast<float>(tx::randomInt(24, kWidth - 24));
            star->y = -16;
            star->vy = static_cast<float>(tx::randomInt(30, 60)) / 10;
            star->ay = 0.04f;
            star->angleSpeed = static_cast<float>(tx::randomInt(-5, 5)) / 100;
            // The star's corners are empty: its sparks are cut from its middle.
            star->burstCut = {12, 12, 8, 8};
            ++fallen;
            tx::consoleLine("stars: star %d falls at %d", fallen, static_cast<int>(star->x));
            nextStarAt = frame + tx::randomInt(15, 35);
            return;
        }
    }

    void fall(tx::Obj*& star) {
        // A faint trail: an afterimage every third frame.
        if (frame % 3 == 0) star->makeAfterimage();
        const bool level = star->y > kBasketY - 20 && star->y < kBasketY + 8;
        if (level && star->x > basket->x - kBasketReach && star->x < basket->x + kBasketReach) {
            ++caught;
            tx::consoleLine("stars: caught at frame %d, the basket at %d", frame, static_cast<int>(basket->x));
            tx::PlaySoundMem(catchSound, tx::DX_PLAYTYPE_BACK);
            star->make_burst_particle();
            star->release();
            star = nullptr;
            showScore();
        } else if (star->y > kHeight + 16) {
            tx::consoleLine("stars: missed at frame %d, the basket at %d", frame, static_cast<int>(basket->x));
            tx::PlaySoundMem(missSound, tx::DX_PLAYTYPE_BACK);
            star->release();
            star = nullptr;
        }
    }

    void finish() {
        tx::consoleLine("stars: score %d of %d", caught, kStarsInARound);
        tx::Obj* end = take(5);
        end->y = kHeight / 2.0f - 20;
        end->setText("おしまい", 6, 40);  // typed out a character at a time
        end->x = kWidth / 2.0f - static_cast<float>(tx::textWidth("おしまい", 40)) / 2;
    }

    bool none() const {
        for (const tx::Obj* star : stars)
            if (star) return false;
        return true;
    }

    void showScore() {
        scoreText = "得点 " + std::to_string(caught) + " / " + std::to_string(kStarsInARound);
        centre(*score, scoreText, 20, kWidth / 2.0f);
    }

    std::array<tx::Obj*, 6> stars{};
    tx::Obj* basket = nullptr;
    tx::Obj* title = nullptr;
    tx::Obj* score = nullptr;
    std::string scoreText;
    int catchSound = -1, missSound = -1;
    int lastMouseX = 0;
    int frame = 0, nextStarAt = 20, fallen = 0, caught = 0, ending = 0;
};

}  // namespace

// guide: stars-main
int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.firstScene = [](const tx::Options&) { return std::make_unique<StarsScene>(); };
    setup.version = STARS_VERSION;  // the project's, from CMakeLists.txt
    setup.userFolder = "stars";     // recordings of an installed copy: ~/.local/share/stars/replay/
    setup.windowTitle = "星 Stars";
    setup.dataDirectory = "stars_data";
    setup.windowWidth = kWidth;
    setup.windowHeight = kHeight;
    setup.textEncoding = tx::TextEncoding::Utf8;  // every text above is UTF-8
    setup.fastForward = false;                    // Space is just a key here
    setup.replayKeys = true;                      // a round steered by the arrows replays too
    return tx::run(argc, argv, setup);
}
// guide: end
