#include "platform/sdl/HostFile.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>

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
    // Opened first, then judged: what is judged is what was opened. (The
    // library's status call also loses its way through linked folders here.)
    std::FILE* stream = openFile(hostPath, "rb");
    if (!stream) {
        const int error = errno;
        // Windows refuses to open a folder as a file, as "permission denied".
        const DWORD attributes = GetFileAttributesW(fsPath(hostPath).c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        why = folder ? kNotRegular : unreadable(error);
        return nullptr;
    }
    // Devices (NUL, CON, COM1) open as files too.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != FILE_TYPE_DISK) {
        why = kNotRegular;
        std::fclose(stream);
        return nullptr;
    }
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
