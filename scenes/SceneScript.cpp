#include "scenes/SceneScript.h"

#include "platform/DxLib.h"

namespace tx {

void SceneScript::init() {
    // A close request made before the scene existed is dropped.
    GetWindowUserCloseFlag(1);
    scripter.load(scriptName);
}

std::int32_t SceneScript::update() {
    if (!stepCloseSequence(closeCountdown)) return 0;
    // The script goes on while the door closes, as the title scene's intro does.
    if (!scriptEnded) scriptEnded = scripter.update() == 0;
    return 1;
}

void SceneScript::cleanup() { scripter.close(); }

}  // namespace tx
