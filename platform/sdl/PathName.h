#pragma once
// Paths reach the backend with '\' or '/' as separators; the host takes '/'.
// Inside the backend paths are UTF-8, as SDL takes them.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline std::string hostPath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// A UTF-8 path for the standard library's file calls; a plain string would
// be read in the Windows code page there.
inline std::filesystem::path fsPath(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// std::fopen for a UTF-8 path.
inline std::FILE* openFile(std::string_view utf8, const char* mode) {
#if defined(_WIN32)
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(fsPath(utf8).c_str(), wideMode.c_str());
#else
    return std::fopen(std::string(utf8).c_str(), mode);
#endif
}

}  // namespace platform
