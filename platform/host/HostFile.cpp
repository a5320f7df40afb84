#include "platform/host/HostFile.h"

#include <cstring>

namespace platform {

const char* const kNotRegular = "not a regular file";

std::string unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }
std::string unwritable(int error) { return std::string("cannot write: ") + std::strerror(error); }

}  // namespace platform
