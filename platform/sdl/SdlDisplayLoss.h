#pragma once
// Xlib ends the process at once when the connection to the X server breaks,
// without the program's shutdown. Watched, the break is noted instead: the
// platform then reports the window gone and the program ends in order.

struct SDL_Window;

namespace platform {

class SdlDisplayLoss {
public:
    // The window's display, when it is an X display; otherwise nothing.
    void watch(SDL_Window* window);
    void reset() { lost_ = false; }
    bool lost() const { return lost_; }

    // What the connection's end calls, on the thread that found it broken.
    void noteLost() { lost_ = true; }

private:
    volatile bool lost_ = false;
};

}  // namespace platform
