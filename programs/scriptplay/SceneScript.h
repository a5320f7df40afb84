#pragma once
// Plays one script file, one command per frame. Once the script has ended its
// sprites stay on screen until Escape or the window's close button.
//
// F5, or saving the script file, plays it again from its first line: the
// author edits and looks without a restart. From the first reload on, an
// error in the script is told (tx/ScriptCheck.h) and leaves the screen empty
// until the next one, instead of ending the program.

#include <cstdint>
#include <string>
#include <utility>

#include "scenes/Scene.h"
#include "tx/Scripter.h"

namespace tx {

class SceneScript : public Scene {
public:
    // The script baseDir + "data\dat\" + name + ".txt".
    explicit SceneScript(std::string name) : scriptName(std::move(name)) {}

    std::int32_t update() override;
    // Opens the script: a missing one is an error.
    void init() override;
    // Closes the script and gives its sprites back.
    void cleanup() override;
    // Everything the last run showed or played goes (its sprites, the music,
    // the sounds, the pictures the cache holds, so that edited files load
    // afresh), and the script starts again; "NAME.txt: reloaded" on
    // standard error.
    void reload();

    std::string scriptName;
    Scripter scripter;
    bool scriptEnded = false;
    std::int32_t closeCountdown = -1;

    // How often the script file's time is looked at, at most.
    static constexpr std::int32_t kLookEveryMs = 1000;

private:
    // F5 pressed, or the file written since the last look.
    bool reloadAsked();
    void clearStage();

    std::string scriptPath_;
    std::int64_t scriptTime_ = -1;
    std::int32_t lookedAt_ = 0;
    bool f5Down_ = false;
    bool reloaded_ = false;
};

}  // namespace tx
