#pragma once
// Paths reach the backend with '\' or '/' as separators; the host takes '/'.

#include <string>
#include <string_view>

namespace platform {

inline std::string hostPath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace platform
