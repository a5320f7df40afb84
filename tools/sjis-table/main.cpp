// Writes the program's Shift_JIS table (code page 932, with the NEC and IBM
// extensions and the user-defined area) as C++, from this machine's iconv
// at build time: every system then reads text through the same table,
// including browsers, whose C library lacks code page 932.
//
// tx_sjis_table OUT.cpp

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host/SjisTable.h"

namespace {

// The character of one two-byte code, 0 when it is none.
std::uint32_t character(iconv_t cd, unsigned char lead, unsigned char trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
    // One character, big-endian, or it is no single character.
    if (sizeof out - outLeft != 4) return 0;
    return std::uint32_t{out[0]} << 24 | std::uint32_t{out[1]} << 16 | std::uint32_t{out[2]} << 8 | out[3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tx_sjis_table OUT.cpp\n");
        return 2;
    }
    const iconv_t cd = iconv_open("UTF-32BE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "tx_sjis_table: this system's iconv has no CP932\n");
        return 1;
    }
    std::string text =
        "// Written at build time by tx_sjis_table from this machine's iconv (CP932).\n"
        "#include \"platform/host/SjisTable.h\"\n\n"
        "namespace platform::sjis {\n\n"
        "const char16_t kPairs[kLeadCount * kTrailCount] = {\n";
    int characters = 0;
    for (int lead = 0; lead < platform::sjis::kLeadCount; ++lead) {
        text += "   ";
        for (int trail = 0; trail < platform::sjis::kTrailCount; ++trail) {
            const std::uint32_t c = character(cd, platform::sjis::leadByte(lead), platform::sjis::trailByte(trail));
            if (c > 0xFFFF) {
                std::fprintf(stderr, "tx_sjis_table: %02X%02X is beyond the 16-bit plane\n", platform::sjis::leadByte(lead),
                             platform::sjis::trailByte(trail));
                return 1;
            }
            if (c != 0) ++characters;
            char item[16];
            std::snprintf(item, sizeof item, " 0x%04X,", static_cast<unsigned>(c));
            text += item;
            if (trail % 12 == 11) text += "\n   ";
        }
        text += "\n";
    }
    text += "};\n\n}  // namespace platform::sjis\n";
    iconv_close(cd);
    // A converter that knows only part of the code page would make text
    // differ between systems without a word: refuse it.
    if (characters != platform::sjis::kCharacters) {
        std::fprintf(stderr, "tx_sjis_table: this system's CP932 has %d two-byte characters, not %d\n", characters,
                     platform::sjis::kCharacters);
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "tx_sjis_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
