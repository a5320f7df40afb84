#pragma once
// The title and gallery screen: a timed intro, the album menu over a dimmed
// background, and the album view with its flying picture.

#include <cstdint>
#include <string_view>

#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "scenes/Scene.h"

namespace tx {

class SceneTitle : public Scene {
public:
    enum UPDATE_MODE : std::int32_t {
        MODE_INTRO = 0,
        MODE_MENU = 1,
        MODE_ALBUM = 2,
    };

    std::int32_t update() override;
    void init() override;
    void cleanup() override;
    virtual std::int32_t updateIntro();
    virtual std::int32_t updateMenu();
    virtual std::int32_t updateAlbum();
    virtual void fadeInButtons();
    virtual void wrapBelts();
    virtual void spawnParticles();
    virtual void enterMenu();
    virtual void startMusic();

    Obj* makeSprite(std::int32_t layer, std::int32_t x, std::int32_t y, std::string_view imageName);
    Clickable* makeButton(std::int32_t layer, std::int32_t x, std::int32_t y, std::string_view imageName,
                          std::string_view hoverSoundName, bool hoverEffect);

    // The particle counter lives as long as the program, across scenes.
    static std::uint32_t particleCounter();
    // Back to program start (tests).
    static void resetParticleCounter();

    Obj* background = nullptr;
    Obj* logo = nullptr;
    Obj* upperBelts[3] = {};
    Obj* lowerBelts[3] = {};
    Obj* albumTitle = nullptr;
    std::int32_t phaseTimer = 0;
    std::int32_t introPhase = 0;
    std::int32_t closeCountdown = -1;
    UPDATE_MODE mode = MODE_INTRO;
    Clickable* albumButtons[7] = {};
    Obj* albumPicture = nullptr;
    std::int32_t fadeAlpha = 0;
    std::int32_t openAlbum = -1;

private:
    void playPageSound();
};

}  // namespace tx
