#include "SceneScript.h"

#include <algorithm>

#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/ScriptCheck.h"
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
    problems.draw();
    // The script goes on while the door closes, as the title scene's intro does.
    if (scriptEnded) return 1;
    if (!reloaded_) {
        // The first run fails as every failure of the program does.
        scriptEnded = scripter.update() == 0;
        return 1;
    }
    try {
        scriptEnded = scripter.update() == 0;
    } catch (const Error& e) {
        // Told against its line already: the author mends it and saves.
        showErrors({e.where().empty() ? std::string(e.what()) : e.where()});
        scriptEnded = true;
    }
    return 1;
}

void SceneScript::cleanup() { scripter.close(); }

void SceneScript::reload() {
    const std::string file = scriptName + ".txt";
    errorText(file + ": reloaded");
    reloaded_ = true;
    scriptTime_ = FileModifiedTime(scriptPath_.c_str());
    const ScriptProblems found = checkScript(scriptPath_);
    std::vector<std::string> errors;
    for (const ScriptProblem& problem : found)
        if (problem.severity == Severity::error) errors.push_back(problem.text(file));
    if (!errors.empty()) {
        // Nothing of it plays, so its warnings are told now too, as --check tells them.
        for (const ScriptProblem& problem : found) errorText(problem.text(file));
        showErrors(errors);
        scriptEnded = true;
        return;
    }
    clearStage();
    problems.clear();
    scripter.sleepCount = 0;
    scriptEnded = false;
    try {
        scripter.load(scriptName);
    } catch (const Error& e) {
        // Gone since the check.
        showErrors({e.where()});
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

void SceneScript::showErrors(const std::vector<std::string>& errors) {
    constexpr std::int32_t kDimmed = 72;
    cache->stopMusic();
    cache->clearSounds();
    for (auto& [id, sprite] : scripter.objects) {
        sprite->brightness = kDimmed;
        // Below the panel's layer: the text is what is read now.
        sprite->layer = std::min(sprite->layer, TextPanel::kLayer - 1);
    }
    std::vector<std::string> lines = {"Not played: save the script mended, or press F5, to try again."};
    lines.insert(lines.end(), errors.begin(), errors.end());
    problems.show(lines, "... and more on standard error");
}

void SceneScript::clearStage() {
    scripter.close();
    cache->stopMusic();
    cache->clearSounds();
    cache->clearImages();
}

}  // namespace tx
