#include "platform/host/HostFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// An open descriptor as a stream, once it is known to be a regular file.
std::FILE* regularStream(int fd, const char* mode, std::string& why) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = unreadable(errno);
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        why = kNotRegular;
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        why = unreadable(errno);
        ::close(fd);
    }
    return stream;
}

}  // namespace

std::FILE* openRegularFile(const std::string& hostPath, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = unreadable(errno);
        return nullptr;
    }
    return regularStream(fd, "rb", why);
}

std::FILE* createRegularFile(const std::string& hostPath, std::string& why) {
    // A FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = unwritable(errno);
        return nullptr;
    }
    std::FILE* stream = regularStream(fd, "wb", why);
    // Emptied only once it is known to be a regular file.
    if (stream && ::ftruncate(::fileno(stream), 0) != 0) {
        why = unwritable(errno);
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

}  // namespace platform
