#pragma once
// What a program built on the engine hands its entry: the argument it takes
// besides the options, how to build its first scene and how to title the window.

#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "scenes/Scene.h"

namespace tx {

struct GameSetup {
    // None for the gallery; the script player's SCRIPT.
    Operand operand;
    // Builds the first scene, not yet initialised, from the command line;
    // empty means the title scene.
    std::function<std::unique_ptr<Scene>(const Options&)> firstScene;
    std::string windowTitle = " ";
};

}  // namespace tx
