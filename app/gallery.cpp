// The program: the engine's entry on the SDL2 backend.

#include "app/Main.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    platform::SdlPlatform sdl;
    platform::install(&sdl);
    const int status = tx::entry(argc, argv);
    platform::install(nullptr);
    return status;
}
