#pragma once
// Why an X display named by DISPLAY cannot be used. SDL, finding no X server,
// falls back to a headless driver without saying why; the user then needs the
// display's name and X's reason, not "no display".

#include <string>

namespace platform {

// A reason in words ("/tmp/.X11-unix/X5: No such file or directory", ...),
// also when the display opens when asked again; empty where there is no X
// to ask.
std::string xDisplayProblem(const std::string& displayName);

}  // namespace platform
