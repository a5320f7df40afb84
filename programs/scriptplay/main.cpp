// The script player: one script file, played by the engine on the SDL2 backend.

#include <memory>

#include "SceneScript.h"
#include "app/GameSetup.h"
#include "app/Run.h"
#include "tx/ScriptCheck.h"

int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.operand = {"SCRIPT", "play data/dat/SCRIPT.txt beside the program", tx::checkScripts};
    setup.firstScene = [](const tx::Options& options) { return std::make_unique<tx::SceneScript>(options.operand); };
    return tx::run(argc, argv, setup);
}
