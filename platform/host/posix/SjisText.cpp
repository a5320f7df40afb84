#include "platform/host/SjisText.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

// glibc's "SHIFT_JIS" maps 0x5C to the yen sign and rejects the NEC and IBM
// extensions; "CP932" is what Windows programs mean by Shift_JIS.
void appendSjisAsUtf8(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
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

    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
        if (clean) *clean = false;
        out += replacement;
        if (inLeft > 0) {
            ++in;
            --inLeft;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
}

bool appendUtf8CharAsSjis(std::string_view character, std::string& out) {
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char buffer[8];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A count above 0 is of characters converted to something else.
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result != 0 || inLeft != 0) return false;
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    return true;
}

}  // namespace platform
