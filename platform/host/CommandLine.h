#pragma once
// The program's arguments as the host gave them, in the program's own
// encoding (platform/host/SjisText.h), converted once.

#include <string>
#include <vector>

namespace platform {

// Argument 0 included. POSIX hands over UTF-8 in argv; Windows hands main
// its arguments in the ANSI code page, which may lack their characters, so
// there the wide command line is read instead (while argv is the process's own).
std::vector<std::string> commandLine(int argc, const char* const* argv);

}  // namespace platform
