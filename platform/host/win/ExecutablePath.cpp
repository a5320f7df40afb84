#include "platform/host/ExecutablePath.h"

#include <windows.h>

#include "platform/host/win/WideText.h"

namespace platform {

namespace {

constexpr unsigned int kShiftJis = 932;
// The longest path Windows hands out, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;

std::wstring widePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring shortPath(const std::wstring& path) {
    const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return {};
    std::wstring out(length, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), out.data(), length);
    if (written == 0 || written >= length) return {};
    out.resize(written);
    return out;
}

}  // namespace

std::string executablePath() {
    const std::wstring path = widePath();
    if (path.empty()) return {};
    if (auto sjis = win::inCodePage(path, kShiftJis)) return *sjis;
    // Short names are plain ASCII where the volume keeps them.
    if (auto sjis = win::inCodePage(shortPath(path), kShiftJis); sjis && !sjis->empty()) return *sjis;
    return {};
}

std::string executableFile() { return win::narrow(widePath()); }

}  // namespace platform
