#include "platform/host/SjisText.h"

#include <algorithm>

#include "platform/host/win/WideText.h"

namespace platform {

namespace {

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes Windows maps to private characters; in Shift_JIS they are none.
bool noCharacter(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

}  // namespace

// SDL's own converter, all there is on Windows, knows no code page 932;
// Windows itself does. Character by character only where the whole fails.
// The wide buffer is kept, so that text converted every frame costs no heap.
void appendSjisAsUtf8(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    thread_local std::wstring wide;
    const bool plain = std::none_of(sjis.begin(), sjis.end(),
                                    [](char c) { return noCharacter(static_cast<unsigned char>(c)); });
    if (plain && win::fromCodePage(sjis, 932, wide)) {
        win::appendUtf8(wide, out);
        return;
    }
    for (std::size_t i = 0; i < sjis.size();) {
        const auto c = static_cast<unsigned char>(sjis[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = isLeadByte(c) && i + 1 < sjis.size() ? 2 : 1;
        if (!noCharacter(c) && win::fromCodePage(sjis.substr(i, length), 932, wide)) {
            win::appendUtf8(wide, out);
            i += length;
        } else {
            if (clean) *clean = false;
            out += replacement;
            ++i;
        }
    }
}

bool appendUtf8CharAsSjis(std::string_view character, std::string& out) {
    const std::optional<std::string> sjis = win::inCodePage(win::widen(character), 932);
    if (!sjis) return false;
    out += *sjis;
    return true;
}

}  // namespace platform
