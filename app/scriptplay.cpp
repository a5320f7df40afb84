// The script player: one script file, played by the engine on the SDL2 backend.

#include <cstdio>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/Main.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/SceneScript.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: scriptplay NAME\n  plays data/dat/NAME.txt beside the program\n");
        return 2;
    }
    const std::string name = argv[1];
    tx::GameSetup setup;
    setup.firstScene = [name] { return std::make_unique<tx::SceneScript>(name); };

    platform::SdlPlatform sdl;
    platform::install(&sdl);
    const int status = tx::entry(argc, argv, setup);
    platform::install(nullptr);
    return status;
}
