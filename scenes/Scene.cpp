#include "scenes/Scene.h"

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

namespace {
constexpr const char* kDoorSound = "doorlock2.wav";
constexpr std::int32_t kCloseFrames = 80;
}  // namespace

std::int32_t Scene::tick() {
    if (ProcessMessage() != 0) return 0;
    return update();
}

bool Scene::stepCloseSequence(std::int32_t& closeCountdown) {
    closes_ = true;
    if (closeCountdown > 0) {
        --closeCountdown;
        if (closeCountdown == 0) return false;
    }
    // The platform's flag is read (and cleared) only when Escape was not pressed.
    if ((input->keyEscape().pressed || GetWindowUserCloseFlag(1) != 0) && closeCountdown == -1) {
        PlaySoundMem(cache->getSound(kDoorSound), DX_PLAYTYPE_BACK, 1);
        closeCountdown = kCloseFrames;
    }
    closing_ = closeCountdown > 0;
    return true;
}

bool Scene::closeWaiting() {
    if (!closes_ || closing_) return false;
    // Noted only: what they ask (the window closed, full screen) is done by
    // the next tick's pump. A window gone ends the program there just as surely.
    if (NoteMessages() != 0) return true;
    return (CheckHitKey(KEY_INPUT_ESCAPE) != 0 && !input->keyEscape().down) || GetWindowUserCloseFlag(0) != 0;
}

}  // namespace tx
