// A page has no executable: the program's folder is where its data package
// is mounted, a name the build gives both the package and the program.

#include "platform/host/ExecutablePath.h"

#ifndef TX_WEB_PROGRAM_FOLDER
#error "TX_WEB_PROGRAM_FOLDER is a build setting"
#endif

namespace platform {

std::string executablePath() { return TX_WEB_PROGRAM_FOLDER "/"; }

std::string executableFile() { return executablePath(); }

}  // namespace platform
