/*
 * Shows a Windows message box for UTF-8 text, widened first, and owned by the SDL window's native
 * handle. A null window, or one without a Win32 handle, gives a box with no owner.
 */
#include "platform/sdl/HostMessageBox.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/host/win/WideText.h"

namespace platform {

namespace {

HWND windowOf(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

}  // namespace

bool messageBoxWithoutVideo() { return true; }

bool showMessageBox(SDL_Window* owner, const std::string& text, const std::string& caption, unsigned int type) {
    return MessageBoxW(windowOf(owner), win::widen(text).c_str(), win::widen(caption).c_str(), type) != 0;
}

}  // namespace platform
