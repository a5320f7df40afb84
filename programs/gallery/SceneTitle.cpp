/*
 * Runs the title and gallery screen as a small state machine stepped once per update. init takes
 * the sprites and buttons from the pools, invisible at first; update then counts phaseTimer up and
 * hands over to the intro, menu or album step. The intro leads once into the menu, a button click
 * leads to the album and a right click back. Each change sets phaseTimer to 0, and since update
 * counts before it dispatches, the next step sees 1. The steps mostly set speeds and alphas on the
 * shared sprites and queue the full-screen boxes anew each time.
 */
#include "SceneTitle.h"

#include <cstdio>
#include <string>

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

namespace {

constexpr const char* kPageSound = "PageA@22.wav";

constexpr std::int32_t kFadeAlphaMax = 190;
constexpr std::int32_t kBeltAlphaMax = 200;
constexpr float kTitleAlphaMax = 255.0f;

constexpr float kPictureX = 400.0f;
constexpr float kPictureY = 307.0f;
constexpr float kPictureStartY = 400.0f;
constexpr float kFlightSteps = 24.0f;
constexpr float kPictureStartScale = 0.2f;
constexpr float kPictureGrowth = 0.03125f;

// Length of intro phases 0..5, in updates.
constexpr std::int32_t kPhaseLength[6] = {100, 200, 200, 100, 50, 100};

struct ButtonPlace {
    std::int32_t x, y;
};
// An L along the left and bottom edges.
constexpr ButtonPlace kButtonPlaces[7] = {
    {56, 280}, {56, 368}, {56, 456}, {56, 544}, {144, 544}, {232, 544}, {320, 544},
};

// Kept outside the scene, so a new SceneTitle continues the count; only resetParticleCounter sets
// it back.
std::uint32_t particles = 0;

// Album numbers start at 1, button indexes at 0. For album 3, "album0%d" gives "album03" and
// "belt%02d" gives "belt03"; the formats with a fixed 0 hold for one digit only, enough for the
// seven albums.
std::string albumName(const char* format, std::int32_t album) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(album));
    return buffer;
}

void queueFullScreen(std::int32_t layer, std::uint32_t color, std::int32_t blendParam) {
    queueBox(layer, 0, 0, 800, 600, color, 1, DX_BLENDMODE_ALPHA, blendParam, 255);
}

}  // namespace

std::uint32_t SceneTitle::particleCounter() { return particles; }
void SceneTitle::resetParticleCounter() { particles = 0; }

Obj* SceneTitle::makeSprite(std::int32_t layer, std::int32_t x, std::int32_t y, std::string_view imageName) {
    Obj* sprite = objPool.acquire();
    TX_ASSERT("SceneTitle", sprite != nullptr);
    // Pooled objects are used again, so reset comes before any field is set; after them it would
    // wipe the values.
    sprite->reset();
    sprite->layer = layer;
    sprite->x = static_cast<float>(x);
    sprite->y = static_cast<float>(y);
    sprite->blendMode = DX_BLENDMODE_NOBLEND;
    sprite->alpha = 255.0f;
    sprite->setImage(imageName);
    return sprite;
}

Clickable* SceneTitle::makeButton(std::int32_t layer, std::int32_t x, std::int32_t y, std::string_view imageName,
                                  std::string_view hoverSoundName, bool hoverEffect) {
    Clickable* button = buttonPool.acquire();
    TX_ASSERT("SceneTitle", button != nullptr);
    button->reset();
    button->x = static_cast<float>(x);
    button->y = static_cast<float>(y);
    button->layer = layer;
    button->blendMode = DX_BLENDMODE_ALPHA;
    button->alpha = 255.0f;
    button->setImage(imageName);
    button->hoverEffect = hoverEffect;
    if (!hoverSoundName.empty()) button->hoverSound = cache->getSound(hoverSoundName);
    return button;
}

void SceneTitle::init() {
    phaseTimer = 0;
    SetMainWindowText(" ");
    input->resetReplay();
    // A close request made before the scene existed is dropped.
    GetWindowUserCloseFlag(1);

    background = makeSprite(0, 400, 300, "title_back");
    background->blendMode = DX_BLENDMODE_ALPHA;
    background->alpha = 0;

    logo = makeSprite(4, 400, 300, "logo");
    logo->blendMode = DX_BLENDMODE_ALPHA;
    logo->alpha = 0;

    albumTitle = makeSprite(5, 0, 0, "title01");
    albumTitle->blendMode = DX_BLENDMODE_ALPHA;
    albumTitle->alpha = 0;

    for (int i = 0; i < 3; ++i) {
        for (int row = 0; row < 2; ++row) {
            Obj* belt = makeSprite(5, 0, 0, "belt01");
            belt->blendMode = DX_BLENDMODE_ALPHA;
            // The three belts of a row stand one width apart, starting at -80. wrapBelts relies on
            // this spacing to keep the row unbroken.
            belt->x = static_cast<float>(static_cast<std::int32_t>(belt->width) * i - 80);
            belt->alpha = 0;
            if (row == 0) {
                belt->y = 20;
                belt->vx = -1;
                upperBelts[i] = belt;
            } else {
                belt->y = 580;
                belt->vx = 1;
                lowerBelts[i] = belt;
            }
        }
    }

    for (int i = 0; i < 7; ++i)
        albumButtons[i] = makeButton(3, kButtonPlaces[i].x, kButtonPlaces[i].y, albumName("s_album0%d", i + 1),
                                     kPageSound, false);

    albumPicture = objPool.acquire();
    TX_ASSERT("SceneTitle", albumPicture != nullptr);
    albumPicture->reset();
    albumPicture->layer = 4;
    albumPicture->x = kPictureX;
    albumPicture->y = kPictureY;
    albumPicture->alpha = 255.0f;
    albumPicture->blendMode = DX_BLENDMODE_ALPHA;

    // Live but invisible until the intro fades them in.
    for (Clickable* button : albumButtons) {
        button->setDisabled(false);
        button->alpha = 0;
    }

    openAlbum = -1;
    albumPicture->visible = false;
}

std::int32_t SceneTitle::update() {
    ++phaseTimer;

    // Stays true while the close countdown runs, so the current mode goes on until the update in
    // which it ends. The 0 returned then stops the program.
    if (!stepCloseSequence(closeCountdown)) return 0;

    switch (mode) {
        case MODE_INTRO:
            return updateIntro();
        case MODE_MENU:
            return updateMenu();
        case MODE_ALBUM:
            return updateAlbum();
    }
    // Reached only when mode holds a value outside the enum, as each case returns.
    raiseAssertion("SceneTitle", __LINE__);
}

std::int32_t SceneTitle::updateIntro() {
    queueFullScreen(0, 0xFFFFFF, 255);

    TX_ASSERT("SceneTitle", introPhase >= 0 && introPhase < 6);
    // Phases 0 and 1 change no alpha: they are plain waits of 100 and 200 updates, with the music
    // starting between them.
    switch (introPhase) {
        case 2:
            logo->alpha += 2;
            break;
        case 3:
            logo->alpha -= 2;
            break;
        case 4:
            background->alpha += 2;
            break;
        case 5:
            background->alpha += 2;
            fadeInButtons();
            break;
        default:
            break;
    }

    // The phase ends in the update that reaches its length, so phase 0 takes exactly 100 updates
    // and the whole intro 750. After phase 5 introPhase is 6, past the table; enterMenu must
    // change the mode then, or the assertion above would fail in the next update.
    if (phaseTimer == kPhaseLength[introPhase]) {
        phaseTimer = 0;
        ++introPhase;
        if (introPhase == 1) startMusic();
        if (introPhase == 6) enterMenu();
    }
    return 1;
}

std::int32_t SceneTitle::updateMenu() {
    spawnParticles();

    // Layer 3 puts the black over the background (0) and particles (1), but not over the logo and
    // picture (4) or the belts and title (5). The value is used before it is raised: the first
    // menu update queues 0, and the 48th step would give 192 and is held at 190.
    queueFullScreen(3, 0x000000, fadeAlpha);
    fadeAlpha += 4;
    if (fadeAlpha > kFadeAlphaMax) fadeAlpha = kFadeAlphaMax;

    logo->alpha -= 5;

    for (std::int32_t k = 0; k < 7; ++k) {
        // The lowest clicked index wins, because the loop stops after opening one album.
        if (!albumButtons[k]->clicked) continue;
        mode = MODE_ALBUM;
        phaseTimer = 0;

        const std::int32_t album = k + 1;
        albumPicture->setImage(albumName("album0%d", album));
        albumPicture->visible = true;
        albumPicture->scale = kPictureStartScale;
        openAlbum = k;
        albumPicture->alpha = 0;
        albumPicture->alphaSpeed = 1;
        albumPicture->transFlag = 0;
        albumPicture->x = albumButtons[k]->x;
        albumPicture->y = kPictureStartY;
        // Speed for covering the distance in 24 updates. From the first button, x is (400 - 56) /
        // 24, about 14.3, and y is (307 - 400) / 24 = -3.875; y starts at 400 for every button.
        albumPicture->vx = (kPictureX - albumPicture->x) / kFlightSteps;
        albumPicture->vy = (kPictureY - albumPicture->y) / kFlightSteps;

        playPageSound();

        const std::string belt = albumName("belt%02d", album);
        for (Obj* b : upperBelts) b->setImage(belt);
        for (Obj* b : lowerBelts) b->setImage(belt);
        albumTitle->setImage(albumName("title%02d", album));
        break;
    }

    wrapBelts();
    return 1;
}

std::int32_t SceneTitle::updateAlbum() {
    // The dimming stays at the strength the menu had reached, since fadeAlpha is not raised here.
    queueFullScreen(3, 0x000000, fadeAlpha);

    if (input->mouseRight().pressed) {
        playPageSound();
        albumPicture->alphaSpeed = -4;
        // With openAlbum at -1 the block below no longer pulls the picture back to its target, so
        // it must be stopped here to fade out in place.
        albumPicture->vx = 0;
        albumPicture->vy = 0;
        openAlbum = -1;
        mode = MODE_MENU;
        // Besides restarting the count, 0 matches none of the timed steps below, so they cannot
        // replace the fade-out speeds in this same update.
        phaseTimer = 0;
        for (Obj* b : upperBelts) b->alphaSpeed = -7;
        for (Obj* b : lowerBelts) b->alphaSpeed = -7;
        albumTitle->alphaSpeed = -7;
    }

    if (openAlbum >= 0) {
        // The velocity stays: every update pulls the picture back onto the target.
        Obj& p = *albumPicture;
        bool arrived = false;
        // True once the picture has passed the target in its direction of travel. With vx
        // positive, x = 390 gives false against false, still under way; x = 405 gives false
        // against true, and x is set to 400.
        if ((p.vx < 0) != (p.x > kPictureX)) {
            p.x = kPictureX;
            arrived = true;
        }
        if ((p.vy < 0) != (p.y > kPictureY)) {
            p.y = kPictureY;
            arrived = true;
        }
        // Growing from 0.2 by 0.03125, the scale is 0.95 after 24 updates. From arrival on either
        // axis the step doubles and the scale is capped at 1.
        p.scale += kPictureGrowth;
        if (arrived) {
            p.scale += kPictureGrowth;
            if (p.scale > 1.0f) p.scale = 1.0f;
        }
    }

    // alphaSpeed stays at 5 after the fade-in, so this cap is what holds the belts at 200 until
    // update 220 turns the speed negative. The title is held at 255 the same way until update 180.
    for (Obj* b : upperBelts)
        if (b->alpha > kBeltAlphaMax) b->alpha = kBeltAlphaMax;
    for (Obj* b : lowerBelts)
        if (b->alpha > kBeltAlphaMax) b->alpha = kBeltAlphaMax;
    if (albumTitle->alpha > kTitleAlphaMax) albumTitle->alpha = kTitleAlphaMax;

    if (phaseTimer == 20) {
        for (Obj* b : upperBelts) b->alphaSpeed = 5;
        for (Obj* b : lowerBelts) b->alphaSpeed = 5;
    }
    if (phaseTimer == 220) {
        for (Obj* b : upperBelts) b->alphaSpeed = -5;
        for (Obj* b : lowerBelts) b->alphaSpeed = -5;
    }

    wrapBelts();

    // The first album update. The title's place is set again for each opening, because its drift
    // has moved it since the last one.
    if (phaseTimer == 1) {
        albumTitle->alphaSpeed = 8;
        albumTitle->x = 400;
        albumTitle->y = 300;
        albumTitle->vx = 0.5f;
    }
    if (phaseTimer == 180) albumTitle->alphaSpeed = -8;
    return 1;
}

void SceneTitle::fadeInButtons() {
    // Called in each of the 100 updates of phase 5, this adds 300 in all, more than the 255 of
    // full opacity.
    for (Clickable* button : albumButtons) button->alpha += 3;
}

void SceneTitle::wrapBelts() {
    for (Obj* b : upperBelts) {
        const std::int32_t w = static_cast<std::int32_t>(b->width);
        const std::int32_t h = w / 2;
        // A belt that has left on one side goes behind the last of its row. With width 400, belts
        // at -201, 199 and 599 become 999, 199 and 599, again one width apart.
        if (b->x < static_cast<float>(-h)) b->x += static_cast<float>(3 * w);
    }
    for (Obj* b : lowerBelts) {
        const std::int32_t w = static_cast<std::int32_t>(b->width);
        const std::int32_t h = w / 2;
        if (b->x > static_cast<float>(800 + h)) b->x -= static_cast<float>(3 * w);
    }
}

void SceneTitle::spawnParticles() {
    ++particles;
    // One particle in every five menu updates; none appear while an album is open.
    if (particles % 5 != 0) return;

    Obj* p = objPool.acquire();
    TX_ASSERT("SceneTitle", p != nullptr);
    p->reset();
    p->layer = 1;
    p->x = static_cast<float>(randomUnit() * 640);
    p->y = -100;
    p->scale = static_cast<float>(randomUnit() * 0.4 + 0.2);
    p->vy = 1;
    p->alpha = 30;
    // From 30 this reaches 0 after 150 steps, when vy has brought the particle from -100 to 50.
    p->alphaSpeed = -0.2f;
    p->blendMode = DX_BLENDMODE_ALPHA;
    p->setImage("ptcl");
    p->life = 1000;
    p->wobble = true;
}

// Runs once, at the end of the intro; the way back from an album sets the mode directly.
void SceneTitle::enterMenu() {
    mode = MODE_MENU;
    for (Clickable* button : albumButtons) {
        button->visible = true;
        button->setDisabled(false);
    }
}

void SceneTitle::startMusic() { cache->playMusic("ttttB", 0); }

void SceneTitle::cleanup() {
    // Left over from the menu screens; not cached by this scene, so ignored.
    for (const char* name : {"menu_start", "menu_story", "menu_ranking", "menu_exit", "extra"})
        cache->deleteImage(name);

    background->free = true;
    for (Clickable* button : albumButtons) button->free = true;

    for (std::int32_t n = 1; n <= 7; ++n) cache->deleteImage(albumName("album0%d", n));

    albumPicture->free = true;

    cache->deleteImage("title_back");
    cache->deleteImage("title_logo");
}

// Plays in the background from the start of the sound, so the update does not wait for it to end.
void SceneTitle::playPageSound() { PlaySoundMem(cache->getSound(kPageSound), DX_PLAYTYPE_BACK, 1); }

}  // namespace tx
