#include "platform/sdl/SdlInstanceLock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

// The lock needs POSIX advisory locks or Windows' file locks; elsewhere it
// reports itself unavailable and every copy starts.
#if defined(__unix__) || defined(__APPLE__)
#define TX_POSIX_LOCK 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#elif defined(_WIN32)
#define TX_WINDOWS_LOCK 1
#include <windows.h>

#include "platform/sdl/win/WideText.h"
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

#ifdef TX_WINDOWS_LOCK
// The locked byte: far beyond anything written, at an offset no file reaches.
constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;

std::string tempFolder() {
    wchar_t dir[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, dir);
    if (length == 0 || length > MAX_PATH) return ".\\";
    return win::narrow(std::wstring_view(dir, length));
}

// The final path of an open file; empty when the system cannot say.
std::wstring finalPath(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring out(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
    if (length >= out.size()) {
        out.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(file);
    if (length == 0 || length >= out.size()) return {};
    out.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\..." as a user writes them.
    if (out.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + out.substr(7);
    if (out.rfind(L"\\\\?\\", 0) == 0) return out.substr(4);
    return out;
}
#endif

}  // namespace

std::string SdlInstanceLock::currentUser() {
#if defined(TX_POSIX_LOCK)
    return std::to_string(static_cast<unsigned long>(getuid()));
#elif defined(TX_WINDOWS_LOCK)
    wchar_t name[257];
    DWORD length = 257;
    if (!GetUserNameW(name, &length) || length == 0) return {};
    return win::narrow(std::wstring_view(name, length - 1));
#else
    return {};
#endif
}

std::string SdlInstanceLock::resolve(const std::string& executable) {
#ifdef TX_WINDOWS_LOCK
    const std::wstring wide = win::widen(executable);
    if (const std::wstring final = finalPath(wide); !final.empty()) return win::narrow(final);
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? win::narrow(std::wstring_view(full, length)) : executable;
#else
    std::error_code failed;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(executable, failed);
    return failed || resolved.empty() ? executable : resolved.string();
#endif
}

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
#ifdef TX_WINDOWS_LOCK
    return tempFolder() + lockKey(resolvedExecutable, currentUser()) + ".lock";
#endif
    std::string dir = "/tmp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) dir = runtime;
    return dir + "/" + lockKey(resolvedExecutable, currentUser()) + ".lock";
}

SdlInstanceLock::Result SdlInstanceLock::acquire(const std::string& resolvedExecutable) {
    if (held()) return Result::Acquired;
    holder_ = 0;
    path_ = lockPath(resolvedExecutable);
#if defined(TX_WINDOWS_LOCK)
    const HANDLE file = CreateFileW(win::widen(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Result::Unavailable;
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        const bool busy = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
        if (busy) {
            char text[32] = {};
            DWORD length = 0;
            if (ReadFile(file, text, sizeof text - 1, &length, nullptr) && length > 0)
                holder_ = std::strtol(text, nullptr, 10);
            if (holder_ < 0) holder_ = 0;
        }
        CloseHandle(file);
        return busy ? Result::Busy : Result::Unavailable;
    }
    // Who holds it, for the copy that is turned away.
    const std::string pid = std::to_string(static_cast<unsigned long>(GetCurrentProcessId())) + "\n";
    DWORD written = 0;
    if (SetEndOfFile(file)) WriteFile(file, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
    file_ = file;
    return Result::Acquired;
#elif !defined(TX_POSIX_LOCK)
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
#if defined(TX_WINDOWS_LOCK)
    if (!file_) return;
    // Emptied, the file names no holder once this one is gone.
    const HANDLE file = static_cast<HANDLE>(file_);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
    file_ = nullptr;
#else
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
#endif
}

}  // namespace platform
