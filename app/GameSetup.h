#pragma once
// What a program built on the engine hands its entry: the argument it takes
// besides the options, how to build its first scene, how to title the window,
// where its data lies and how large its screen is. Left as they are, these
// give the gallery.

#include <cstdint>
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
    // The folder beside the program holding img\, snd\, bgm\ and dat\.
    std::string dataDirectory = "data";
    // The screen in pixels; both at least 1.
    std::int32_t windowWidth = 800;
    std::int32_t windowHeight = 600;
};

}  // namespace tx
