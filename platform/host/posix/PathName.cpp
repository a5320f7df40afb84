/*
 * Passes the UTF-8 bytes on unchanged; the copy adds the terminating null.
 */
#include "platform/host/PathName.h"

namespace platform {

std::FILE* openFile(std::string_view utf8, const char* mode) { return std::fopen(std::string(utf8).c_str(), mode); }

}  // namespace platform
