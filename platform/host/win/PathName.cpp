#include "platform/host/PathName.h"

namespace platform {

// The C library's narrow calls read the name in the Windows code page.
std::FILE* openFile(std::string_view utf8, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(fsPath(utf8).c_str(), wideMode.c_str());
}

}  // namespace platform
