// The script player: one script file, played by the engine on the SDL2 backend.

#include <memory>

#include "app/GameSetup.h"
#include "app/Main.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/SceneScript.h"
#include "tx/ScriptCheck.h"

int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.operand = {"SCRIPT", "play data/dat/SCRIPT.txt beside the program", tx::checkScripts};
    setup.firstScene = [](const tx::Options& options) { return std::make_unique<tx::SceneScript>(options.operand); };

    platform::SdlPlatform sdl;
    platform::install(&sdl);
    const int status = tx::entry(argc, argv, setup);
    platform::install(nullptr);
    return status;
}
