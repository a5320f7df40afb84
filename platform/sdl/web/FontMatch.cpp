// A page has no fonts to look through: it carries one, the Japanese font the
// build found on its host, packed with the data. Every pattern gets that one.

#include "platform/sdl/FontMatch.h"

#ifndef TX_WEB_FONT_FILE
#error "TX_WEB_FONT_FILE is a build setting"
#endif

namespace platform {

std::string matchFontFile(const char*, const char*) { return TX_WEB_FONT_FILE; }

}  // namespace platform
