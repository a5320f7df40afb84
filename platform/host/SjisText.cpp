#include "platform/host/SjisText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/TextBytes.h"
#include "platform/host/PathName.h"
#include "platform/host/SjisTable.h"

namespace platform {

namespace {

bool utf8Program = false;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr unsigned kDigits = 63;
constexpr unsigned char kFirstDigit = 0xA1;
constexpr std::size_t kForeignLength = 5;
constexpr std::uint32_t kRawByte = 0x110000;

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

std::uint32_t codePoint(std::string_view character) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::uint32_t value = byteAt(character, 0) & kLeadBits[character.size()];
    for (std::size_t k = 1; k < character.size(); ++k) value = value << 6 | (byteAt(character, k) & 0x3F);
    return value;
}

void appendUtf8(std::uint32_t value, std::string& out) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | value >> 6);
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | value >> 12);
        out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | value >> 18);
        out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

// The character that starts at text[at] and how many bytes it takes; 0 bytes
// when the byte there starts none. 0x5C and 0x7E stay ASCII, as on Windows.
std::uint32_t decode(std::string_view text, std::size_t at, std::size_t& length) {
    const unsigned char c = byteAt(text, at);
    length = 1;
    if (c < 0x80) return c;
    if (text::isSjisKatakana(c)) return 0xFF61 + (c - 0xA1);
    length = 0;
    const int lead = sjis::leadIndex(c);
    if (lead < 0 || at + 1 >= text.size()) return 0;
    const int trail = sjis::trailIndex(byteAt(text, at + 1));
    if (trail < 0) return 0;
    const std::uint32_t pair = sjis::kPairs[lead * sjis::kTrailCount + trail];
    if (pair != 0) length = 2;
    return pair;
}

// Text with a byte of 0x80 or more, through the program's table: appended to
// `out`, `*clean` (when given) cleared for each byte given `replacement`.
// Only the byte that starts nothing is lost: the next may start a character.
void appendSjisAsUtf8(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    for (std::size_t at = 0; at < sjis.size();) {
        std::size_t length = 0;
        const std::uint32_t c = decode(sjis, at, length);
        if (length == 0) {
            if (clean) *clean = false;
            out += replacement;
            at += 1;
            continue;
        }
        appendUtf8(c, out);
        at += length;
    }
}

void appendForeign(std::uint32_t value, std::string& out) {
    out += kForeign;
    char digits[kForeignLength - 1];
    for (char& digit : digits) {
        digit = static_cast<char>(kFirstDigit + value % kDigits);
        value /= kDigits;
    }
    out.append(std::rbegin(digits), std::rend(digits));
}

// Only what utf8ToSjis writes: a character beyond ASCII that is no
// surrogate, or a byte that starts no UTF-8 character.
bool isForeignValue(std::uint32_t value) {
    return (value >= 0x80 && value < 0xD800) || (value >= 0xE000 && value < 0x110000) ||
           (value >= kRawByte + 0x80 && value < kRawByte + 0x100);
}

// The value of the foreign character whose mark is at i, or -1 when the
// mark is a stray byte.
std::int64_t foreignAt(std::string_view text, std::size_t i) {
    if (i + kForeignLength > text.size()) return -1;
    std::uint32_t value = 0;
    for (std::size_t k = 1; k < kForeignLength; ++k) {
        const unsigned char digit = byteAt(text, i + k);
        if (digit < kFirstDigit || digit >= kFirstDigit + kDigits) return -1;
        value = value * kDigits + (digit - kFirstDigit);
    }
    return isForeignValue(value) ? std::int64_t{value} : -1;
}

void appendRun(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    if (isAscii(sjis))
        out.append(sjis);
    else
        appendSjisAsUtf8(sjis, replacement, clean, out);
}

// Into `out`, which keeps its room; `clean` says whether every byte had a
// character. A byte the host gave that starts no UTF-8 character comes back
// as that byte where `rawBytes` (a file name), else as `replacement`.
void convert(std::string_view sjis, std::string_view replacement, bool rawBytes, bool* clean, std::string& out) {
    out.clear();
    if (clean) *clean = true;
    if (isAscii(sjis)) {
        out.assign(sjis);
        return;
    }
    std::size_t from = 0;
    for (std::size_t at = sjis.find(kForeign); at != sjis.npos; at = sjis.find(kForeign, at + 1)) {
        const std::int64_t value = foreignAt(sjis, at);
        if (value < 0) continue;
        appendRun(sjis.substr(from, at - from), replacement, clean, out);
        if (value >= kRawByte && rawBytes)
            out += static_cast<char>(value - kRawByte);
        else if (value >= kRawByte)
            out += replacement;
        else
            appendUtf8(static_cast<std::uint32_t>(value), out);
        from = at + kForeignLength;
        at = from - 1;
    }
    appendRun(sjis.substr(from), replacement, clean, out);
}

}  // namespace

std::string utf8ToSjis(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    std::string back;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = text::utf8CharacterAt(utf8, i);
        if (length == 0) {
            appendForeign(kRawByte + byteAt(utf8, i), out);
            ++i;
            continue;
        }
        const std::string_view character = utf8.substr(i, length);
        i += length;
        if (length == 1) {
            out += character;
            continue;
        }
        // Kept only where it comes back as itself: a yen sign must not
        // become the backslash that shares its byte.
        const std::size_t before = out.size();
        if (appendUtf8CharAsSjis(character, out)) {
            back.clear();
            appendSjisAsUtf8(std::string_view(out).substr(before), "", nullptr, back);
            if (back == character) continue;
            out.resize(before);
        }
        appendForeign(codePoint(character), out);
    }
    return out;
}

std::string sjisToUtf8(std::string_view sjis, std::string_view replacement) {
    std::string out;
    convert(sjis, replacement, false, nullptr, out);
    return out;
}

void sjisToUtf8(std::string_view sjis, std::string& out, std::string_view replacement) {
    convert(sjis, replacement, false, nullptr, out);
}

void setUtf8Program(bool utf8) { utf8Program = utf8; }

std::string programText(std::string_view utf8) { return utf8Program ? std::string(utf8) : utf8ToSjis(utf8); }

std::string hostFilePath(const char* path) {
    if (!path) return {};
    const std::string_view raw(path);
    if (utf8Program) return hostPath(raw);
    bool clean = true;
    std::string utf8;
    convert(raw, "?", true, &clean, utf8);
    // Converting first keeps a 0x5C trail byte from turning into a separator.
    return hostPath(clean ? std::string_view(utf8) : raw);
}

}  // namespace platform
