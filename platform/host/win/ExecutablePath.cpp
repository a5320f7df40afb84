/*
 * Asks Windows for the running program's file name, growing the buffer until it fits, and gives it
 * in the program's encoding or in UTF-8.
 */
#include "platform/host/ExecutablePath.h"

#include <windows.h>

#include "platform/host/SjisText.h"
#include "platform/host/win/WideText.h"

namespace platform {

namespace {

// The longest path Windows hands out, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;

std::wstring widePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A cut-off name returns the full buffer size, so only a smaller length is whole. The
        // buffer doubles from 260 up to 33280.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) return {};
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string executablePath() { return programText(win::narrow(widePath())); }

std::string executableFile() { return win::narrow(widePath()); }

}  // namespace platform
