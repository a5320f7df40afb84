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
std::FILE* openFile(std::string_view utf8, const char* mode);

}  // namespace platform
