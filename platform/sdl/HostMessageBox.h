#pragma once
// The message box as each host shows it: Windows its own, which needs no
// video of SDL's; other hosts SDL's, which does. Each host's half is in
// HostMessageBox.cpp of posix/ or win/ (the page takes posix's).

#include <string>

struct SDL_Window;

namespace platform {

// Whether the box can appear while SDL's video is not up.
bool messageBoxWithoutVideo();

// Owned by `owner` when that is given. Text and caption are UTF-8; `type` is
// the MessageBox type. False when no box appeared.
bool showMessageBox(SDL_Window* owner, const std::string& text, const std::string& caption, unsigned int type);

}  // namespace platform
