#pragma once
// What a program built on the engine hands its entry: how to build the first
// scene and how to title the window.

#include <functional>
#include <memory>
#include <string>

#include "scenes/Scene.h"

namespace tx {

struct GameSetup {
    // Builds the first scene, not yet initialised; empty means the title scene.
    std::function<std::unique_ptr<Scene>()> firstScene;
    std::string windowTitle = " ";
};

}  // namespace tx
