/*
 * Turns SDL events into a state that can be polled: keys and buttons held, pointer position, wheel
 * notches and typed text. Each pump starts with beginPump, then handle takes the events one by
 * one. Key events go through a table from SDL scan codes to Key codes, which index the key arrays.
 * A release that follows a press in the same pump is only noted, and the next beginPump carries it
 * out.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <cstring>

#include "platform/Platform.h"

namespace platform {

namespace {

struct KeyPair {
    SDL_Scancode sdl;
    Key pc;
};

// Scan codes name positions on the keyboard, not letters, so the mapping is the same under every
// layout. A key without an entry here is ignored by handle.
constexpr KeyPair keyTable[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_1, Key::Num1}, {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3}, {SDL_SCANCODE_4, Key::Num4}, {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6}, {SDL_SCANCODE_7, Key::Num7}, {SDL_SCANCODE_8, Key::Num8},
    {SDL_SCANCODE_9, Key::Num9}, {SDL_SCANCODE_0, Key::Num0}, {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab}, {SDL_SCANCODE_Q, Key::Q}, {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_E, Key::E}, {SDL_SCANCODE_R, Key::R}, {SDL_SCANCODE_T, Key::T}, {SDL_SCANCODE_Y, Key::Y},
    {SDL_SCANCODE_U, Key::U}, {SDL_SCANCODE_I, Key::I}, {SDL_SCANCODE_O, Key::O}, {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S}, {SDL_SCANCODE_D, Key::D}, {SDL_SCANCODE_F, Key::F}, {SDL_SCANCODE_G, Key::G},
    {SDL_SCANCODE_H, Key::H}, {SDL_SCANCODE_J, Key::J}, {SDL_SCANCODE_K, Key::K}, {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon}, {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_GRAVE, Key::Grave}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash}, {SDL_SCANCODE_Z, Key::Z}, {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_C, Key::C}, {SDL_SCANCODE_V, Key::V}, {SDL_SCANCODE_B, Key::B}, {SDL_SCANCODE_N, Key::N},
    {SDL_SCANCODE_M, Key::M}, {SDL_SCANCODE_COMMA, Key::Comma}, {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply}, {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_CAPSLOCK, Key::CapsLock}, {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5}, {SDL_SCANCODE_F6, Key::F6}, {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8}, {SDL_SCANCODE_F9, Key::F9}, {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock}, {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
    {SDL_SCANCODE_KP_7, Key::Keypad7}, {SDL_SCANCODE_KP_8, Key::Keypad8}, {SDL_SCANCODE_KP_9, Key::Keypad9},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus}, {SDL_SCANCODE_KP_4, Key::Keypad4},
    {SDL_SCANCODE_KP_5, Key::Keypad5}, {SDL_SCANCODE_KP_6, Key::Keypad6},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus}, {SDL_SCANCODE_KP_1, Key::Keypad1},
    {SDL_SCANCODE_KP_2, Key::Keypad2}, {SDL_SCANCODE_KP_3, Key::Keypad3}, {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod}, {SDL_SCANCODE_F11, Key::F11}, {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide}, {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
    {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_PAUSE, Key::Pause}, {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_UP, Key::Up}, {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_END, Key::End}, {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_LGUI, Key::LeftWindows},
    {SDL_SCANCODE_RGUI, Key::RightWindows}, {SDL_SCANCODE_APPLICATION, Key::Application},
};

// The pairs spread out into an array indexed by SDL scan code, filled at compile time, so a lookup
// needs no search. Entries no pair names stay 0, which pcCode passes on as "no code".
struct ScancodeMap {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> pc{};
    constexpr ScancodeMap() {
        for (const KeyPair& pair : keyTable) pc[pair.sdl] = static_cast<std::uint8_t>(pair.pc);
    }
};

constexpr ScancodeMap scancodeMap;

// Gives 0 for the other buttons, such as the side ones. A zero bit changes none of the masks in
// handle, so such a click only moves the pointer.
int buttonBit(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MOUSE_INPUT_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_INPUT_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_INPUT_MIDDLE;
    default: return 0;
    }
}

}  // namespace

int SdlInput::pcCode(int sdlScancode) {
    // The range check comes first because the value is used directly as an index; out of range and
    // unmapped look the same to the caller.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return scancodeMap.pc[static_cast<std::size_t>(sdlScancode)];
}

// Carries out the releases held back, then forgets which presses were new. A key still held keeps
// its 1 in keys_, and from here on its release takes effect at once.
void SdlInput::beginPump() {
    for (std::size_t code = 0; code < keys_.size(); ++code) {
        if (releaseLater_[code]) keys_[code] = 0;
        releaseLater_[code] = 0;
        pressedThisPump_[code] = 0;
    }
    // The same for the buttons, one bit each: with left and right down and only left held back,
    // right stays down.
    buttons_ &= ~buttonsReleaseLater_;
    buttonsReleaseLater_ = 0;
    buttonsPressedThisPump_ = 0;
}

void SdlInput::press(int code) {
    const auto index = static_cast<std::size_t>(code);
    keys_[index] = 1;
    pressedThisPump_[index] = 1;
    // Drops a release held back earlier in this pump. For down, up, down in one pump the key is
    // held at the end, and without this line the next beginPump would let it go.
    releaseLater_[index] = 0;
}

// For down and up in one pump, keys_ stays 1 for the polls that follow, and beginPump clears it.
// For a press from an earlier pump, keys_ goes to 0 here.
void SdlInput::release(int code) {
    const auto index = static_cast<std::size_t>(code);
    if (pressedThisPump_[index])
        releaseLater_[index] = 1;
    else
        keys_[index] = 0;
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Code 0 is skipped, so unmapped keys never share the slot keys_[0]. The codes come from a
        // table of bytes, so they fit the 256 entries that press and release index without a
        // check.
        if (const int code = pcCode(event.key.keysym.scancode); code != 0) {
            if (event.type == SDL_KEYDOWN)
                press(code);
            else
                release(code);
        }
        break;
    case SDL_MOUSEMOTION:
        pointerX_ = event.motion.x;
        pointerY_ = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A click carries its own position, so the pointer is right even when no motion event came
        // before it.
        pointerX_ = event.button.x;
        pointerY_ = event.button.y;
        if (const int bit = buttonBit(event.button.button); event.type == SDL_MOUSEBUTTONDOWN) {
            buttons_ |= bit;
            buttonsPressedThisPump_ |= bit;
            buttonsReleaseLater_ &= ~bit;
        } else if (buttonsPressedThisPump_ & bit) {
            // Same rule as release, kept in bit masks instead of arrays.
            buttonsReleaseLater_ |= bit;
        } else {
            buttons_ &= ~bit;
        }
        break;
    case SDL_MOUSEWHEEL:
        // SDL reports the opposite sign when the system flips the scroll direction; negating it
        // keeps one meaning for the sum.
        wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        break;
    case SDL_TEXTINPUT: {
        // Whole events or nothing, so that no character is cut in two.
        const std::size_t length = std::strlen(event.text.text);
        // With 1020 of the 1024 bytes taken, an event of 6 bytes is dropped whole, while a later
        // one of 3 still fits. No terminator is stored; typedLength_ alone marks the end.
        if (typedLength_ + length <= typed_.size()) {
            std::memcpy(typed_.data() + typedLength_, event.text.text, length);
            typedLength_ += length;
        }
        break;
    }
    default:
        break;
    }
}

// Clears the held-back releases and the new presses too, so nothing from before acts on a key
// pressed afterwards. Pointer, wheel and typed text stay; reset clears those as well.
void SdlInput::releaseAll() {
    keys_.fill(0);
    pressedThisPump_.fill(0);
    releaseLater_.fill(0);
    buttons_ = 0;
    buttonsPressedThisPump_ = 0;
    buttonsReleaseLater_ = 0;
}

void SdlInput::reset() {
    releaseAll();
    pointerX_ = pointerY_ = 0;
    wheel_ = 0;
    typedLength_ = 0;
}

void SdlInput::takeTyped(std::size_t bytes) {
    // Asking for more than is there empties the buffer, and keeps the subtraction below from
    // wrapping round.
    if (bytes >= typedLength_) {
        typedLength_ = 0;
        return;
    }
    // The ranges may overlap, hence memmove: taking 2 of 5 bytes moves the last 3 to the front.
    std::memmove(typed_.data(), typed_.data() + bytes, typedLength_ - bytes);
    typedLength_ -= bytes;
}

int SdlInput::key(int keyCode) const {
    if (keyCode < 0 || keyCode >= static_cast<int>(keys_.size())) return 0;
    return keys_[static_cast<std::size_t>(keyCode)];
}

int SdlInput::wheel(bool reset) {
    const int notches = wheel_;
    if (reset) wheel_ = 0;
    return notches;
}

}  // namespace platform
