/*
 * Lets one process at a time hold an exclusive lock on a single byte of a file. acquire opens the
 * file lockPath names, tries the lock without waiting, then writes its process id there and keeps
 * the handle in file_; a copy that finds the byte locked reads that id into holder_ and reports
 * Busy. release empties the file before it unlocks and closes it.
 */
#include "platform/host/InstanceLock.h"

#include <windows.h>

#include <cstdlib>

#include "platform/host/win/WideText.h"

namespace platform {

namespace {

// The locked byte: far beyond anything written, at an offset no file reaches.
constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;

// The final path of an open file; empty when the system cannot say.
std::wstring finalPath(const std::wstring& path) {
    // Asking for attributes only and sharing everything lets this open a file that is in use.
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring out(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small the result is the size needed, otherwise the length without the
    // null; hence the second try.
    if (length >= out.size()) {
        out.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(file);
    if (length == 0 || length >= out.size()) return {};
    out.resize(length);
    // "\\?\C:\..." and "\\?\UNC\server\..." as a user writes them.
    if (out.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + out.substr(7);
    // Tested after the UNC form, which begins with these four characters too.
    if (out.rfind(L"\\\\?\\", 0) == 0) return out.substr(4);
    return out;
}

// Windows' own words for an error, without the line break it ends them with.
std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the call stores a buffer of its own in text, which LocalFree must
    // release.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(error) : win::narrow(message);
}

}  // namespace

std::string InstanceLock::currentUser() {
    wchar_t name[257];
    DWORD length = 257;
    if (!GetUserNameW(name, &length) || length == 0) return {};
    // The length returned here counts the terminating null.
    return win::narrow(std::wstring_view(name, length - 1));
}

std::string InstanceLock::resolve(const std::string& executable) {
    const std::wstring wide = win::widen(executable);
    // Works only for a path that exists; otherwise the full path is formed from the text alone,
    // with links left unresolved.
    if (const std::wstring final = finalPath(wide); !final.empty()) return win::narrow(final);
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? win::narrow(std::wstring_view(full, length)) : executable;
}

std::string InstanceLock::lockFolder() {
    wchar_t dir[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, dir);
    // A length above MAX_PATH is the size needed, and dir then holds no path.
    if (length == 0 || length > MAX_PATH) return ".\\";
    return win::narrow(std::wstring_view(dir, length));
}

InstanceLock::Result InstanceLock::acquire(const std::string& resolvedExecutable) {
    if (held()) return Result::Acquired;
    holder_ = 0;
    problem_.clear();
    path_ = lockPath(resolvedExecutable);
    // Full sharing lets later copies open the file and read the holder's id; the byte lock alone
    // decides.
    const HANDLE file = CreateFileW(win::widen(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem_ = systemMessage(GetLastError());
        return Result::Unavailable;
    }
    // Windows enforces byte locks on reads as well, so the locked byte lies away from the process
    // id.
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        // Fetched before ReadFile and CloseHandle can replace it.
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
        if (!busy) problem_ = systemMessage(error);
        return busy ? Result::Busy : Result::Unavailable;
    }
    // Who holds it, for the copy that is turned away.
    const std::string pid = std::to_string(static_cast<unsigned long>(GetCurrentProcessId())) + "\n";
    DWORD written = 0;
    // The file pointer is still at 0, so this drops an earlier holder's id first. If it fails, the
    // lock still holds.
    if (SetEndOfFile(file)) WriteFile(file, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
    file_ = reinterpret_cast<std::intptr_t>(file);
    return Result::Acquired;
}

void InstanceLock::release() {
    if (!held()) return;
    // Emptied, the file names no holder once this one is gone.
    const HANDLE file = reinterpret_cast<HANDLE>(file_);
    // Writing the id moved the pointer, and SetEndOfFile cuts where the pointer stands.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    // The range must match the one locked: one byte at the same offset.
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
    file_ = kNoFile;
}

}  // namespace platform
