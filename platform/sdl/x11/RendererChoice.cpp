#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

GlOutlook askWindowSystem(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    // Mesa draws on a GPU only through DRI3 or DRI2, NVIDIA's driver through
    // its own extension; with none of them the client library rasterises.
    int opcode = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, direct, &opcode, &event, &error)) return {};
    return {true, "would be a software rasteriser: the X server offers no direct rendering"};
}

}  // namespace platform
