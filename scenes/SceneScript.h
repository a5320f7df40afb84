#pragma once
// Plays one script file, one command per frame. Once the script has ended its
// sprites stay on screen until Escape or the window's close button.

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

    std::string scriptName;
    Scripter scripter;
    bool scriptEnded = false;
    std::int32_t closeCountdown = -1;
};

}  // namespace tx
