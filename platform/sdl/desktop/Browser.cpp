// A desktop program runs in no page.

#include "platform/sdl/Browser.h"

namespace platform {

PageWebGl pageWebGl() { return {}; }
bool pageSleep(std::int64_t) { return false; }
void pageFitCanvas(SDL_Window*) {}
void pageExitStatus(int) {}
bool pageShowFailure(const std::string&, const std::string&) { return false; }

}  // namespace platform
