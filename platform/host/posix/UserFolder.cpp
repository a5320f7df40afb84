#include "platform/host/UserFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/host/PathName.h"

namespace platform {

std::string userDataFolder(const std::string& name) {
    // A relative $XDG_DATA_HOME counts as unset, as freedesktop.org's rules for
    // it say: it would name a folder that moves with the working directory.
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || home[0] != '/') return {};
        base = home;
        while (!base.empty() && base.back() == '/') base.pop_back();
        base += "/.local/share";
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + hostPath(name) + "/";
}

}  // namespace platform
