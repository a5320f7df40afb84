#include "platform/sdl/SdlInstanceLock.h"

#include <cstdlib>

// The lock needs POSIX advisory locks; elsewhere it reports itself unavailable
// and every copy starts.
#if defined(__unix__) || defined(__APPLE__)
#define TX_POSIX_LOCK 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

SdlInstanceLock::~SdlInstanceLock() { release(); }

std::string SdlInstanceLock::lockPath(const std::string& programName) {
    if (const char* forced = std::getenv("TX_INSTANCE_LOCK"); forced && *forced) return forced;
    std::string dir = "/tmp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) dir = runtime;
    std::string name;
    for (char c : programName) name += (c == '/') ? '_' : c;
    if (name.empty()) name = "program";
#ifdef TX_POSIX_LOCK
    const unsigned long user = static_cast<unsigned long>(getuid());
#else
    const unsigned long user = 0;
#endif
    return dir + "/tx-" + name + "-" + std::to_string(user) + ".lock";
}

SdlInstanceLock::Result SdlInstanceLock::acquire(const std::string& programName) {
    if (held()) return Result::Acquired;
    path_ = lockPath(programName);
#ifndef TX_POSIX_LOCK
    return Result::Unavailable;
#else
    // 0600: in a shared /tmp another user must not be able to hold our lock.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
#endif
}

void SdlInstanceLock::release() {
    if (fd_ < 0) return;
#ifdef TX_POSIX_LOCK
    // The file stays: removing it would race with a copy that just opened it.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
#endif
    fd_ = -1;
}

}  // namespace platform
