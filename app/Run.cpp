/*
 * Runs entry with a backend that lives on this stack frame, so the installed pointer is cleared
 * before the return destroys the object.
 */
#include "app/Run.h"

#include "app/Main.h"
#include "platform/Platform.h"
#include "platform/host/StandardOutput.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/SdlPlatform.h"

namespace tx {

int run(int argc, char** argv, const GameSetup& setup) {
    platform::outliveStandardOutput();
    platform::SdlPlatform sdl;
    platform::install(&sdl);
    const int status = entry(argc, argv, setup);
    platform::install(nullptr);
    platform::pageExitStatus(status);
    return status;
}

}  // namespace tx
