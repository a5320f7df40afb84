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

}  // namespace

#if defined(_WIN32)

std::FILE* openRegularFile(const std::string& hostPath, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(hostPath), error);
    if (error) {
        why = "unreadable: " + error.message();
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

#else

std::FILE* openRegularFile(const std::string& hostPath, std::string& why) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = unreadable(errno);
        return nullptr;
    }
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
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        why = unreadable(errno);
        ::close(fd);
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
