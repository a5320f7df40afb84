// The page's side: app/web/page.js sets up what Module.txShowFailure and
// Module.canvas name.

#include "platform/sdl/Browser.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The unmasked renderer's name (malloc'd), "" without WebGL.
EM_JS(char*, tx_page_webgl, (), {
    let name = "";
    try {
        const gl = document.createElement("canvas").getContext("webgl");
        if (gl) {
            const info = gl.getExtension("WEBGL_debug_renderer_info");
            name = String((info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) || gl.getParameter(gl.RENDERER) ||
                          "WebGL");
            const lose = gl.getExtension("WEBGL_lose_context");
            if (lose) lose.loseContext();
        }
    } catch (e) {
        name = "";
    }
    return stringToNewUTF8(name);
});

// A timer's wake would count as nested in the timer before it, and the
// browser holds nested timers to 4 ms at least: the wake comes through a
// message instead, which starts afresh. After each wake the runtime looks,
// as it does after its own sleeps, whether the program has returned from
// main meanwhile, and then ends it.
EM_ASYNC_JS(void, tx_page_sleep, (double milliseconds), {
    if (!Module.txWake) {
        const channel = new MessageChannel();
        Module.txWake = { port: channel.port2, pending: [] };
        channel.port1.onmessage = () => {
            Module.txWake.pending.shift()();
            setTimeout(() => callUserCallback(() => {}), 0);
        };
    }
    await new Promise((wake) => setTimeout(() => {
        Module.txWake.pending.push(wake);
        Module.txWake.port.postMessage(0);
    }, milliseconds));
});

// The canvas's CSS size in pixels and the ratio to device pixels.
EM_JS(void, tx_page_canvas, (double* width, double* height, double* ratio), {
    const box = Module.canvas.getBoundingClientRect();
    HEAPF64[width >> 3] = box.width;
    HEAPF64[height >> 3] = box.height;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
});

EM_JS(void, tx_page_exit_status, (int status), { EXITSTATUS = status; });

EM_JS(int, tx_page_failure, (const char* caption, const char* message), {
    if (!Module.txShowFailure) return 0;
    Module.txShowFailure(UTF8ToString(caption), UTF8ToString(message));
    return 1;
});

}  // namespace

namespace platform {

PageWebGl pageWebGl() {
    PageWebGl webgl;
    webgl.inPage = true;
    char* name = tx_page_webgl();
    if (name) webgl.renderer = name;
    std::free(name);
    webgl.available = !webgl.renderer.empty();
    return webgl;
}

bool pageSleep(std::int64_t nanoseconds) {
    if (nanoseconds > 0) tx_page_sleep(std::ceil(static_cast<double>(nanoseconds) / 1e6));
    return true;
}

void pageFitCanvas(SDL_Window* window) {
    if (!window) return;
    // Beyond 3 the picture is no sharper to the eye, only dearer to draw.
    constexpr double kMostRatio = 3.0;
    double cssW = 0, cssH = 0, ratio = 1;
    tx_page_canvas(&cssW, &cssH, &ratio);
    ratio = std::clamp(ratio, 1.0, kMostRatio);
    const int w = static_cast<int>(std::lround(cssW * ratio));
    const int h = static_cast<int>(std::lround(cssH * ratio));
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window, &now_w, &now_h);
    if (w > 0 && h > 0 && (w != now_w || h != now_h)) SDL_SetWindowSize(window, w, h);
}

void pageExitStatus(int status) { tx_page_exit_status(status); }

bool pageShowFailure(const std::string& caption, const std::string& message) {
    return tx_page_failure(caption.c_str(), message.c_str()) != 0;
}

}  // namespace platform
