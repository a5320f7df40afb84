// Only Xlib ends the process on a broken connection: elsewhere nothing to watch.

#include "platform/sdl/SdlDisplayLoss.h"

namespace platform {

void SdlDisplayLoss::watch(SDL_Window*) { lost_ = false; }

}  // namespace platform
