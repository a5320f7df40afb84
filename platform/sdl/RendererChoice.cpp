#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#if defined(TX_HAVE_XLIB)
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool named(const char* value, const char* name) { return value && SDL_strcasecmp(value, name) == 0; }

// Video drivers that show a software renderer's pictures without OpenGL
// when asked to (Wayland, for one, has only the GL texture).
bool hasOwnFramebuffer(const char* videoDriver) { return named(videoDriver, "x11") || named(videoDriver, "offscreen"); }

}  // namespace

RendererChoice chooseRenderer(const char* userRenderer, const char* userFramebuffer, const char* videoDriver,
                              const GlOutlook& gl) {
    RendererChoice choice;
    const std::string opengl = "OpenGL here " + gl.detail;
    // SDL takes an empty name as none; an empty framebuffer setting it still
    // takes as the user's, which then no hint of ours replaces.
    if (userRenderer && *userRenderer) {
        choice.reason = std::string("as SDL_RENDER_DRIVER=") + userRenderer + " asks";
        choice.nativeFramebuffer =
            named(userRenderer, "software") && gl.noGpu && !userFramebuffer && hasOwnFramebuffer(videoDriver);
        if (choice.nativeFramebuffer)
            choice.reason += ", shown through the window system's own framebuffer as " + opengl;
        return choice;
    }
    if (!gl.noGpu) {
        choice.reason = gl.detail.empty() ? "SDL's choice" : "SDL's choice: " + opengl;
        return choice;
    }
    choice.software = true;
    choice.nativeFramebuffer = !userFramebuffer && hasOwnFramebuffer(videoDriver);
    if (choice.nativeFramebuffer)
        choice.reason = "shown through the window system's own framebuffer, as " + opengl;
    else if (userFramebuffer)
        choice.reason = std::string("shown as SDL_FRAMEBUFFER_ACCELERATION=") + userFramebuffer + " asks, as " + opengl;
    else
        choice.reason = "as " + opengl;
    return choice;
}

#if defined(TX_HAVE_XLIB) && defined(SDL_VIDEO_DRIVER_X11)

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

#else

GlOutlook askWindowSystem(SDL_Window*) { return {}; }

#endif

GlOutlook askRenderer(SDL_Renderer* renderer) {
#if defined(_WIN32)
    (void)renderer;
    return {};
#else
    SDL_RendererInfo info{};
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
#endif
}

bool softwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Not "llvm" alone: GPU drivers name the LLVM they compile shaders with.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace platform
