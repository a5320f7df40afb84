#include "platform/host/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

std::string InstanceLock::currentUser() { return std::to_string(static_cast<unsigned long>(getuid())); }

std::string InstanceLock::resolve(const std::string& executable) {
    std::error_code failed;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(executable, failed);
    return failed || resolved.empty() ? executable : resolved.string();
}

std::string InstanceLock::lockFolder() {
    // A runtime folder that is named but not there (a session that ended, a
    // mistyped setting) leaves the temporary folder.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(name);
        struct stat info {};
        if (folder && *folder && ::stat(folder, &info) == 0 && S_ISDIR(info.st_mode))
            return std::string(folder) + "/";
    }
    return "/tmp/";
}

InstanceLock::Result InstanceLock::acquire(const std::string& resolvedExecutable) {
    if (held()) return Result::Acquired;
    holder_ = 0;
    problem_.clear();
    path_ = lockPath(resolvedExecutable);
    // 0600: in a shared /tmp another user must not be able to hold our lock.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t length = ::pread(fd, text, sizeof text - 1, 0);
            if (length > 0) holder_ = std::strtol(text, nullptr, 10);
            if (holder_ < 0) holder_ = 0;
        }
        ::close(fd);
        if (error != EWOULDBLOCK) problem_ = std::strerror(error);
        return error == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    // Who holds it, for the copy that is turned away.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)written;  // the lock holds either way; only the process id goes unsaid
    file_ = fd;
    return Result::Acquired;
}

void InstanceLock::release() {
    if (!held()) return;
    const int fd = static_cast<int>(file_);
    // The file stays: removing it would race with a copy that just opened it.
    // Emptied, it names no holder once this one is gone.
    const bool emptied = ::ftruncate(fd, 0) == 0;
    (void)emptied;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    file_ = kNoFile;
}

}  // namespace platform
