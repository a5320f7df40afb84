#pragma once
// Keyboard, mouse and wheel as the event stream reports them. Keys are kept
// by their Key code (platform/Platform.h).
//
// A press released within the same pump of events (a quick tap, or a
// synthetic click) still reads as down until the next pump, so that no press
// is lost between two polls.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

union SDL_Event;

namespace platform {

class SdlInput {
public:
    SdlInput() = default;

    // Call before each pump of events: releases held back by the last pump
    // happen now.
    void beginPump();
    void handle(const SDL_Event& event);
    // Everything up, e.g. when the window loses the focus and the key-up
    // events would go elsewhere.
    void releaseAll();
    void reset();

    int key(int keyCode) const;
    // MOUSE_INPUT bits.
    int buttons() const { return buttons_; }
    // Window coordinates of the last pointer event.
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    // Notches since the last reset; positive away from the user.
    int wheel(bool reset);
    // UTF-8 typed through the system's text input and not yet taken; what
    // comes while it is full is dropped.
    std::string_view typed() const { return {typed_.data(), typedLength_}; }
    void takeTyped(std::size_t bytes);

    // The PC scan code of an SDL scan code, 0 when it has none.
    static int pcCode(int sdlScancode);

private:
    void press(int code);
    void release(int code);

    std::array<std::uint8_t, 256> keys_{};
    std::array<std::uint8_t, 256> pressedThisPump_{};
    std::array<std::uint8_t, 256> releaseLater_{};
    int buttons_ = 0;
    int buttonsPressedThisPump_ = 0;
    int buttonsReleaseLater_ = 0;
    int pointerX_ = 0;
    int pointerY_ = 0;
    int wheel_ = 0;
    std::array<char, 1024> typed_{};
    std::size_t typedLength_ = 0;
};

}  // namespace platform
