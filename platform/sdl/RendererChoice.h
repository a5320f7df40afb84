#pragma once
// Which of SDL's renderers draws the window. Where OpenGL has no GPU behind
// it, Mesa's software rasteriser costs several times what SDL's own software
// renderer does for the same picture, the more so when that picture then
// reaches the screen through a GL texture: there the software renderer,
// shown through the window system's own framebuffer (X11 shared memory), is
// the cheap way. So in a page where WebGL rasterises in software (a browser
// without a GPU), with SDL's software renderer shown on a 2D canvas.
// Elsewhere SDL's pick stands, and the user's
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION always do.

#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// What is known of OpenGL here.
struct GlOutlook {
    // OpenGL could only rasterise in software.
    bool noGpu = false;
    // Completes "OpenGL here ...": "is llvmpipe (...), a software rasteriser",
    // "runs on AMD Radeon ..."; empty when nothing is known.
    std::string detail;
    // What the log calls it: WebGL in a page.
    std::string api = "OpenGL";
};

struct RendererChoice {
    // SDL's software renderer rather than SDL's pick (or the user's).
    bool software = false;
    // Set SDL_FRAMEBUFFER_ACCELERATION to 0 before the renderer is made, so
    // that the software renderer's pictures reach the window through the
    // window system's own framebuffer rather than through a GL texture.
    bool nativeFramebuffer = false;
    // For the start-up log, after the renderer's name.
    std::string reason;
};

// The user's settings as the environment has them (nullptr: unset), the
// current video driver and what is known of OpenGL.
RendererChoice chooseRenderer(const char* userRenderer, const char* userFramebuffer, const char* videoDriver,
                              const GlOutlook& gl);

// The two questions differ by window system and host: askWindowSystem is in
// RendererChoice.cpp of x11/ (or nox11/), askRenderer in that of posix/ or
// win/ (the page takes posix's).

// Before any renderer: asks the X server, where the window is on one,
// whether it offers direct rendering (DRI3, DRI2 or NVIDIA's GLX); without
// it OpenGL here is a software rasteriser. Loads no GL and makes no context,
// so a machine without a GPU never starts Mesa at all.
GlOutlook askWindowSystem(SDL_Window* window);

// In a browser page, before any renderer: what WebGL draws with, as the
// browser names it. Nothing is known outside a page.
GlOutlook askPage();

// After a renderer is made: what its GL context draws with, from GL_RENDERER.
// Nothing is known of a renderer that does not draw with OpenGL, nor on
// Windows, where SDL's pick always stands.
GlOutlook askRenderer(SDL_Renderer* renderer);

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool softwareRasteriser(std::string_view glRenderer);

}  // namespace platform
