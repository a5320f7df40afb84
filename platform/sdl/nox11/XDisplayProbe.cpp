// Without Xlib there is no X display to ask about.

#include "platform/sdl/XDisplayProbe.h"

namespace platform {

std::string xDisplayProblem(const std::string&) { return {}; }

}  // namespace platform
