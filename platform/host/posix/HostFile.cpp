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

std::int64_t fileSize(std::FILE* stream) {
    struct stat info {};
    return ::fstat(::fileno(stream), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

bool beginReplacing(const std::string& hostPath, Replacement& file, std::string& why) {
    // A link where the file goes is replaced, never the file it points to,
    // which may lie anywhere; a linked folder on the way is followed.
    struct stat info {};
    const bool exists = ::lstat(hostPath.c_str(), &info) == 0 && !S_ISLNK(info.st_mode);
    if (exists && !S_ISREG(info.st_mode)) {
        why = kNotRegular;
        return false;
    }
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = replacementName(hostPath, "/", ::getpid(), attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = unwritable(errno);
        return false;
    }
    // The new file keeps what the old one let others do.
    if (exists) ::fchmod(fd, info.st_mode & 07777);
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) {
        why = unwritable(errno);
        ::close(fd);
        removeFile(temporary);
        return false;
    }
    file = {stream, hostPath, temporary, 0};
    return true;
}

int syncToDisk(std::FILE* stream) { return ::fsync(::fileno(stream)) == 0 ? 0 : errno; }

int moveOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno;
    // The new name on the disk too, against a power loss.
    const std::size_t slash = to.rfind('/');
    const int folder = ::open(slash == std::string::npos ? "." : to.substr(0, slash + 1).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace platform
