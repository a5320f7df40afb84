#include "platform/host/SjisText.h"

#include <algorithm>

#include "platform/host/PathName.h"

namespace platform {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Into `out`, which keeps its room; `clean` says whether every byte had a character.
void convert(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    out.clear();
    if (clean) *clean = true;
    if (isAscii(sjis)) {
        out.assign(sjis);
        return;
    }
    appendSjisAsUtf8(sjis, replacement, clean, out);
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis, std::string_view replacement) {
    std::string out;
    convert(sjis, replacement, nullptr, out);
    return out;
}

void sjisToUtf8(std::string_view sjis, std::string& out, std::string_view replacement) {
    convert(sjis, replacement, nullptr, out);
}

std::string hostFilePath(const char* path) {
    if (!path) return {};
    const std::string_view raw(path);
    bool clean = true;
    std::string utf8;
    convert(raw, "?", &clean, utf8);
    // Converting first keeps a 0x5C trail byte from turning into a separator.
    return hostPath(clean ? std::string_view(utf8) : raw);
}

}  // namespace platform
