#include "SceneScript.h"

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

namespace tx {

void SceneScript::init() {
    // A close request made before the scene existed is dropped.
    GetWindowUserCloseFlag(1);
    scriptPath_ = Scripter::scriptPath(scriptName);
    scriptTime_ = FileModifiedTime(scriptPath_.c_str());
    lookedAt_ = GetNowCount();
    scripter.load(scriptName);
}

std::int32_t SceneScript::update() {
    if (!stepCloseSequence(closeCountdown)) return 0;
    if (closeCountdown == -1 && reloadAsked()) reload();
    // The script goes on while the door closes, as the title scene's intro does.
    if (scriptEnded) return 1;
    if (!reloaded_) {
        // The first run fails as every failure of the program does.
        scriptEnded = scripter.update() == 0;
        return 1;
    }
    try {
        scriptEnded = scripter.update() == 0;
    } catch (const Error&) {
        // Told against its line already: the author mends it and saves.
        clearStage();
        scriptEnded = true;
    }
    return 1;
}

void SceneScript::cleanup() { scripter.close(); }

void SceneScript::reload() {
    errorText(scriptName + ".txt: reloaded");
    clearStage();
    scripter.sleepCount = 0;
    scriptEnded = false;
    reloaded_ = true;
    scriptTime_ = FileModifiedTime(scriptPath_.c_str());
    try {
        scripter.load(scriptName);
    } catch (const Error&) {
        scriptEnded = true;
    }
}

bool SceneScript::reloadAsked() {
    const bool f5 = CheckHitKey(KEY_INPUT_F5) != 0 && GetWindowActiveFlag() != 0;
    const bool pressed = f5 && !f5Down_;
    f5Down_ = f5;
    const std::int32_t now = GetNowCount();
    if (now - lookedAt_ < kLookEveryMs) return pressed;
    lookedAt_ = now;
    const std::int64_t time = FileModifiedTime(scriptPath_.c_str());
    const bool written = time != scriptTime_;
    scriptTime_ = time;
    return pressed || written;
}

void SceneScript::clearStage() {
    scripter.close();
    cache->stopMusic();
    cache->clearSounds();
    cache->clearImages();
}

}  // namespace tx
