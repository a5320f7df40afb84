#pragma once
// What the backend asks of the Windows shell about its SDL window.

#include <string>

struct SDL_Window;

namespace platform::win {

// Windows' own message box, owned by `owner` when that is given. Text and
// caption are UTF-8; `type` is the MessageBox type. False when none appeared.
bool messageBox(SDL_Window* owner, const std::string& text, const std::string& caption, unsigned int type);

}  // namespace platform::win
