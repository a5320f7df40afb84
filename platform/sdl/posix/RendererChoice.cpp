/*
 * Names what an SDL renderer draws with by asking the OpenGL context behind it for its renderer
 * string, and returns a default outlook as soon as one step of that fails.
 */
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

namespace platform {

GlOutlook askRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters match "opengles2" as well as "opengl"; without a current context glGetString
    // has nothing to answer for.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        SDL_strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return {};
    // The renderer's context is the current one once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name || !*name) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    if (softwareRasteriser(text)) return {true, "is " + text + ", a software rasteriser"};
    return {false, "runs on " + text};
}

}  // namespace platform
