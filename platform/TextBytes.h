#pragma once
// The bytes of Shift_JIS (code page 932) and of UTF-8: which byte starts a
// character, how many bytes that character takes, whether a text is made of
// characters. Written here once, for the engine's utilities, the script
// checker and the host's conversions alike.

#include <cstddef>
#include <string_view>

namespace platform::text {

// ---- Shift_JIS ------------------------------------------------------------

// A half-width katakana, 0xA1-0xDF: a character of one byte beyond ASCII.
constexpr bool isSjisKatakana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }
// A character of one byte: ASCII or a half-width katakana.
constexpr bool isSjisSingle(unsigned char c) { return c < 0x80 || isSjisKatakana(c); }
// The first byte of a two-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Its second byte: 0x40-0x7E and 0x80-0xFC.
constexpr bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
// Whether text stepped through a character at a time takes this byte and the
// next together: every first byte, and 0xFD-0xFF, which start nothing but
// are taken the same way, so that the step never lands inside a pair.
constexpr bool sjisTakesTwo(unsigned char c) { return isSjisLead(c) || c >= 0xFD; }

// The first byte that starts no character (0x80, 0xA0, 0xFD-0xFF, or a first
// byte without a second after it); npos when there is none. Only the bytes'
// ranges count: a pair the code page leaves empty passes.
constexpr std::size_t firstNonSjis(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isSjisSingle(c)) {
            ++i;
            continue;
        }
        if (!isSjisLead(c) || i + 1 >= text.size() || !isSjisTrail(static_cast<unsigned char>(text[i + 1])))
            return i;
        i += 2;
    }
    return std::string_view::npos;
}

// ---- UTF-8 ----------------------------------------------------------------

// A byte inside a character, after its first: 0x80-0xBF.
constexpr bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes of the character this byte starts: 1 for ASCII, 2 for 0xC2-0xDF,
// 3 for 0xE0-0xEF, 4 for 0xF0-0xF4; 0 for a byte that starts none.
constexpr std::size_t utf8Length(unsigned char first) {
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 0;
}

// The bytes of the character at text[at], 0 when none starts there or the
// text ends, or another character starts, before its last byte. The first
// byte's range and the continuation bytes are checked, not the narrower
// second byte after 0xE0, 0xED, 0xF0 and 0xF4: long forms and surrogates
// pass as characters.
constexpr std::size_t utf8CharacterAt(std::string_view text, std::size_t at) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(text[at]));
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!isUtf8Continuation(static_cast<unsigned char>(text[at + k]))) return 0;
    return length;
}

// Characters from the first byte to the last, as utf8CharacterAt reads them.
constexpr bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8CharacterAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace platform::text
