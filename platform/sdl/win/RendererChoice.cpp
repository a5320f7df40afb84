// On Windows SDL's pick stands: what its renderer draws with is not asked.

#include "platform/sdl/RendererChoice.h"

namespace platform {

GlOutlook askRenderer(SDL_Renderer*) { return {}; }

}  // namespace platform
