// The script player: one script file, played by the engine on the SDL2 backend.

#include <memory>

#include "SceneScript.h"
#include "app/GameSetup.h"
#include "app/Run.h"
#include "tx/ScriptCheck.h"

int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.version = TX_PROGRAM_VERSION;
    setup.operand = {"SCRIPT", "play data/dat/SCRIPT.txt beside the program", tx::checkScripts,
                     "(a SCRIPT may also be named SCRIPT.txt, or by a path to\nany file)", true};
    setup.firstScene = [](const tx::Options& options) {
        auto scene = std::make_unique<tx::SceneScript>(options.operand);
        scene->scripter.fromLine = options.fromLine;
        scene->scripter.trace = options.trace;
        return scene;
    };
    return tx::run(argc, argv, setup);
}
