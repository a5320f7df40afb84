#pragma once
// Plays one script file, one command per frame. Once the script has ended its
// sprites stay on screen until Escape or the window's close button.
//
// F5, or saving the script file, plays it again from its first line (or the
// scripter's fromLine): the author edits and looks without a restart. A
// reload checks the script whole first (tx/ScriptCheck.h). From the first
// reload on, an error no longer ends the program: it is told on standard
// error and shown in the window over what the last run left, dimmed, with
// no sound, until the next reload.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenes/Scene.h"
#include "tx/Scripter.h"
#include "tx/TextPanel.h"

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
    // "NAME.txt: reloaded" on standard error, and the script is checked.
    // With an error, every problem the check found is told on standard
    // error, the errors are shown in the window, and nothing plays.
    // Otherwise everything the last run showed or played goes (its sprites,
    // the music, the sounds, the pictures the cache holds, so that edited
    // files load afresh), and the script starts again.
    void reload();

    std::string scriptName;
    Scripter scripter;
    // A reloaded script's errors, while they stand.
    TextPanel problems;
    bool scriptEnded = false;
    std::int32_t closeCountdown = -1;

    // How often the script file's time is looked at, at most.
    static constexpr std::int32_t kLookEveryMs = 1000;

private:
    // F5 pressed, or the file written since the last look.
    bool reloadAsked();
    void clearStage();
    // Stops the sound, dims what the last run shows and shows these errors over it.
    void showErrors(const std::vector<std::string>& errors);

    std::string scriptPath_;
    std::int64_t scriptTime_ = -1;
    std::int32_t lookedAt_ = 0;
    bool f5Down_ = false;
    bool reloaded_ = false;
};

}  // namespace tx
