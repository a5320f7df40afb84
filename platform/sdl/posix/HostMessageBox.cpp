#include "platform/sdl/HostMessageBox.h"

#include <SDL.h>

namespace platform {

namespace {

Uint32 messageBoxFlags(unsigned int type) {
    // The icon bits of the Windows message box types.
    switch (type & 0xF0u) {
    case 0x10: return SDL_MESSAGEBOX_ERROR;
    case 0x30: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

bool messageBoxWithoutVideo() { return false; }

bool showMessageBox(SDL_Window* owner, const std::string& text, const std::string& caption, unsigned int type) {
    return SDL_ShowSimpleMessageBox(messageBoxFlags(type), caption.c_str(), text.c_str(), owner) == 0;
}

}  // namespace platform
