#include "platform/sdl/RendererChoice.h"

#include "platform/sdl/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool named(const char* value, const char* name) { return value && SDL_strcasecmp(value, name) == 0; }

// Video drivers that show a software renderer's pictures without OpenGL
// when asked to (Wayland, for one, has only the GL texture); a page's on a
// 2D canvas.
bool hasOwnFramebuffer(const char* videoDriver) {
    return named(videoDriver, "x11") || named(videoDriver, "offscreen") || named(videoDriver, "emscripten");
}

// How the log says it is shown there.
std::string shownOwn(const char* videoDriver) {
    return named(videoDriver, "emscripten") ? "shown on a 2D canvas" : "shown through the window system's own framebuffer";
}

}  // namespace

RendererChoice chooseRenderer(const char* userRenderer, const char* userFramebuffer, const char* videoDriver,
                              const GlOutlook& gl) {
    RendererChoice choice;
    const std::string opengl = gl.api + " here " + gl.detail;
    // SDL takes an empty name as none; an empty framebuffer setting it still
    // takes as the user's, which then no hint of ours replaces.
    if (userRenderer && *userRenderer) {
        choice.reason = std::string("as SDL_RENDER_DRIVER=") + userRenderer + " asks";
        choice.nativeFramebuffer =
            named(userRenderer, "software") && gl.noGpu && !userFramebuffer && hasOwnFramebuffer(videoDriver);
        if (choice.nativeFramebuffer)
            choice.reason += ", " + shownOwn(videoDriver) + " as " + opengl;
        return choice;
    }
    if (!gl.noGpu) {
        choice.reason = gl.detail.empty() ? "SDL's choice" : "SDL's choice: " + opengl;
        return choice;
    }
    choice.software = true;
    choice.nativeFramebuffer = !userFramebuffer && hasOwnFramebuffer(videoDriver);
    if (choice.nativeFramebuffer)
        choice.reason = shownOwn(videoDriver) + ", as " + opengl;
    else if (userFramebuffer)
        choice.reason = std::string("shown as SDL_FRAMEBUFFER_ACCELERATION=") + userFramebuffer + " asks, as " + opengl;
    else
        choice.reason = "as " + opengl;
    return choice;
}

GlOutlook askPage() {
    const PageWebGl webgl = pageWebGl();
    GlOutlook gl;
    gl.api = "WebGL";
    if (!webgl.inPage) return {};
    if (!webgl.available) {
        gl.noGpu = true;
        gl.detail = "is unavailable";
    } else if (softwareRasteriser(webgl.renderer)) {
        gl.noGpu = true;
        gl.detail = "is " + webgl.renderer + ", a software rasteriser";
    } else {
        gl.detail = "runs on " + webgl.renderer;
    }
    return gl;
}

bool softwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Not "llvm" alone: GPU drivers name the LLVM they compile shaders with.
    // A browser names its own (SwiftShader) or says "software".
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace platform
