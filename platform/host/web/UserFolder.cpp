#include "platform/host/UserFolder.h"

namespace platform {

// A page keeps no files of the user's: its recordings are not offered.
std::string userDataFolder(const std::string&) { return {}; }

}  // namespace platform
