#include "platform/sdl/SjisText.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/PathName.h"
#if defined(_WIN32)
#include "platform/sdl/win/WideText.h"
#endif

namespace platform {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

#if defined(_WIN32)
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes Windows maps to private characters; in Shift_JIS they are none.
bool noCharacter(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

// SDL's own converter, all there is on Windows, knows no code page 932;
// Windows itself does. Character by character only where the whole fails.
// The wide buffer is kept, so that text converted every frame costs no heap.
void convertMixed(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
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
#else
// glibc's "SHIFT_JIS" maps 0x5C to the yen sign and rejects the NEC and IBM
// extensions; "CP932" is what Windows programs mean by Shift_JIS.
void convertMixed(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    SDL_iconv_t cd = SDL_iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<SDL_iconv_t>(-1)) {
        // No converter: keep ASCII, mark everything else.
        if (clean) *clean = false;
        for (char c : sjis) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += replacement;
        }
        return;
    }

    const char* in = sjis.data();
    size_t inLeft = sjis.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = SDL_iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result == SDL_ICONV_E2BIG) continue;
        if (result == SDL_ICONV_EILSEQ || result == SDL_ICONV_EINVAL || result == SDL_ICONV_ERROR) {
            if (clean) *clean = false;
            out += replacement;
            if (inLeft > 0) {
                ++in;
                --inLeft;
            }
            SDL_iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    SDL_iconv_close(cd);
}
#endif

// Into `out`, which keeps its room; `clean` says whether every byte had a character.
void convert(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    out.clear();
    if (clean) *clean = true;
    if (isAscii(sjis)) {
        out.assign(sjis);
        return;
    }
    convertMixed(sjis, replacement, clean, out);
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
