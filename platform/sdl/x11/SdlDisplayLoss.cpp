#include "platform/sdl/SdlDisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

namespace {

// Xlib's own handler ends the process; this one returns, and the platform
// says what happened.
int onIoError(Display*) { return 0; }

// Returning instead of exiting leaves the connection dead and every later
// call on it a no-op.
void onConnectionLost(Display*, void* watch) { static_cast<SdlDisplayLoss*>(watch)->noteLost(); }

}  // namespace

void SdlDisplayLoss::watch(SDL_Window* window) {
    lost_ = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onIoError);
    XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, this);
}

}  // namespace platform
