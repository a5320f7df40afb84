#include "platform/sdl/HostFile.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <filesystem>
#include <system_error>

#include "platform/sdl/PathName.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr const char* kNotRegular = "not a regular file";

std::string unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }
std::string unwritable(int error) { return std::string("cannot write: ") + std::strerror(error); }

}  // namespace

#if defined(_WIN32)

std::FILE* openRegularFile(const std::string& hostPath, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(hostPath), error);
    if (error) {
        why = "unreadable: " + error.message();
        return nullptr;
    }
    // A missing file is no error to the status call: say so as open would.
    if (status.type() == std::filesystem::file_type::not_found) {
        why = unreadable(ENOENT);
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = kNotRegular;
        return nullptr;
    }
    // A plain string would be read in the Windows code page.
    std::FILE* stream = openFile(hostPath, "rb");
    if (!stream) why = unreadable(errno);
    return stream;
}

std::FILE* createRegularFile(const std::string& hostPath, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(hostPath), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = kNotRegular;
        return nullptr;
    }
    std::FILE* stream = openFile(hostPath, "wb");
    if (!stream) why = unwritable(errno);
    return stream;
}

#else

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

#endif

SDL_RWops* openRegularStream(const std::string& hostPath, std::string& why) {
    std::FILE* file = openRegularFile(hostPath, why);
    if (!file) return nullptr;
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        why = std::string("unreadable: ") + SDL_GetError();
        std::fclose(file);
    }
    return stream;
}

}  // namespace platform
