// Without Xlib the window system is not asked: what OpenGL draws with is
// known only once a renderer is made.

#include "platform/sdl/RendererChoice.h"

namespace platform {

GlOutlook askWindowSystem(SDL_Window*) { return {}; }

}  // namespace platform
