#pragma once
// What the browser around a page gives the backend. Outside a page every
// call says there is none and does nothing, so that its callers need no
// host of their own.

#include <cstdint>
#include <string>

struct SDL_Window;

namespace platform {

struct PageWebGl {
    bool inPage = false;
    // Whether the page can make a WebGL context at all.
    bool available = false;
    // What WebGL draws with, as the browser names it unmasked: "ANGLE
    // (Google, Vulkan 1.3.0 (SwiftShader Device ...)), SwiftShader driver)".
    std::string renderer;
};

// Asked of a canvas of its own, which is thrown away: the page's canvas
// keeps no context that would rule out the other kind.
PageWebGl pageWebGl();

// Sleeps about that long, rounded up to the browser's whole milliseconds,
// while the page runs; false outside a page, where nothing has slept.
bool pageSleep(std::int64_t nanoseconds);

// Gives the window a pixel for every device pixel of the canvas: its size
// becomes the canvas's CSS size times the device pixel ratio (at most 3).
// The pointer then arrives in those pixels too.
void pageFitCanvas(SDL_Window* window);

// The status main is about to return. In a page, once the program has
// slept, the runtime no longer sees main's return: it ends the program when
// it next looks, with the status given here.
void pageExitStatus(int status);

// Shows a failure report in the page: the caption, the message and what the
// program wrote to standard error for it. False outside a page.
bool pageShowFailure(const std::string& caption, const std::string& message);

}  // namespace platform
