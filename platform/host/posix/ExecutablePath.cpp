#include "platform/host/ExecutablePath.h"

#include <unistd.h>

#include <climits>

#include "platform/host/SjisText.h"

namespace platform {

// Linux names it; other systems leave the caller to ask SDL for the folder.
std::string executableFile() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string executablePath() { return programText(executableFile()); }

}  // namespace platform
