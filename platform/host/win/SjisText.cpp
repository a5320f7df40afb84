#include "platform/host/SjisText.h"

#include "platform/host/win/WideText.h"

namespace platform {

// Writing Shift_JIS is Windows' own, in code page 932.
bool appendUtf8CharAsSjis(std::string_view character, std::string& out) {
    const std::optional<std::string> sjis = win::inCodePage(win::widen(character), 932);
    if (!sjis) return false;
    out += *sjis;
    return true;
}

}  // namespace platform
