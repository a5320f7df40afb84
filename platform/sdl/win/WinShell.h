#pragma once
// What the backend asks of Windows itself rather than of SDL.

#include <string>

struct SDL_Window;

namespace platform::win {

// The running executable's path, UTF-8; empty when unknown.
std::string modulePath();

// The running executable's path in code page 932, the program's own, or in
// its short form when a character has no place there; empty when unknown.
std::string executablePath();

// Windows' own message box, owned by `owner` when that is given. Text and
// caption are UTF-8; `type` is the MessageBox type. False when none appeared.
bool messageBox(SDL_Window* owner, const std::string& text, const std::string& caption, unsigned int type);

}  // namespace platform::win
