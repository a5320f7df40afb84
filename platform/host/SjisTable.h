#pragma once
// The two-byte half of Shift_JIS (code page 932) as a table of its own,
// written at build time (tools/sjis-table/): lead bytes 0x81-0x9F and
// 0xE0-0xFC, trail bytes 0x40-0x7E and 0x80-0xFC (platform/TextBytes.h).

#include "platform/TextBytes.h"

namespace platform::sjis {

inline constexpr int kLeadCount = 60;
inline constexpr int kTrailCount = 188;
// JIS X 0208, the NEC row 13, the NEC-selected and the IBM extensions and
// the user-defined area: every two-byte code Windows gives a character.
inline constexpr int kCharacters = 9604;

// -1 for a byte that leads no pair.
constexpr int leadIndex(unsigned char c) {
    if (!text::isSjisLead(c)) return -1;
    return c <= 0x9F ? c - 0x81 : c - 0xE0 + 31;
}
// -1 for a byte that ends none.
constexpr int trailIndex(unsigned char c) {
    if (!text::isSjisTrail(c)) return -1;
    return c <= 0x7E ? c - 0x40 : c - 0x80 + 63;
}
constexpr unsigned char leadByte(int index) {
    return static_cast<unsigned char>(index < 31 ? 0x81 + index : 0xE0 + index - 31);
}
constexpr unsigned char trailByte(int index) {
    return static_cast<unsigned char>(index < 63 ? 0x40 + index : 0x80 + index - 63);
}

// The character of the pair (lead, trail) at leadIndex * kTrailCount +
// trailIndex; 0 where the pair is none.
extern const char16_t kPairs[kLeadCount * kTrailCount];

}  // namespace platform::sjis
