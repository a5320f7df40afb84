#include "platform/sdl/SdlInstanceLock.h"

#include <cstdint>
#include <cstdio>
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

namespace {

// FNV-1a, 64 bits: the same value on every system and in every build.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string currentUser() {
#ifdef TX_POSIX_LOCK
    return std::to_string(static_cast<unsigned long>(getuid()));
#else
    return {};
#endif
}

}  // namespace

SdlInstanceLock::~SdlInstanceLock() { release(); }

std::string SdlInstanceLock::lockKey(const std::string& resolvedExecutable, const std::string& user) {
    // The program's name keeps the file recognisable; the hash tells apart
    // programs of one name in different folders.
    const std::size_t slash = resolvedExecutable.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? resolvedExecutable : resolvedExecutable.substr(slash + 1);
    std::string name;
    for (const char c : base) {
        if (name.size() == 32) break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "program";
    // The user and the path, with a separator neither can contain.
    const std::uint64_t hash = fnv1a(resolvedExecutable, fnv1a(std::string(user) + '\0'));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "tx-" + name + "-" + hex;
}

std::string SdlInstanceLock::lockPath(const std::string& resolvedExecutable) {
    if (const char* forced = std::getenv("TX_INSTANCE_LOCK"); forced && *forced) return forced;
    std::string dir = "/tmp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) dir = runtime;
    return dir + "/" + lockKey(resolvedExecutable, currentUser()) + ".lock";
}

SdlInstanceLock::Result SdlInstanceLock::acquire(const std::string& resolvedExecutable) {
    if (held()) return Result::Acquired;
    holder_ = 0;
    path_ = lockPath(resolvedExecutable);
#ifndef TX_POSIX_LOCK
    return Result::Unavailable;
#else
    // 0600: in a shared /tmp another user must not be able to hold our lock.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
            if (length > 0) holder_ = std::strtol(text, nullptr, 10);
            if (holder_ < 0) holder_ = 0;
        }
        ::close(fd);
        return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    // Who holds it, for the copy that is turned away.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)written;  // the lock holds either way; only the process id goes unsaid
    fd_ = fd;
    return Result::Acquired;
#endif
}

void SdlInstanceLock::release() {
    if (fd_ < 0) return;
#ifdef TX_POSIX_LOCK
    // The file stays: removing it would race with a copy that just opened it.
    // Emptied, it names no holder once this one is gone.
    const bool emptied = ::ftruncate(fd_, 0) == 0;
    (void)emptied;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
#endif
    fd_ = -1;
}

}  // namespace platform
