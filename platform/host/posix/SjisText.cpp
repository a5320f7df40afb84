#include "platform/host/SjisText.h"

#include <iconv.h>

namespace platform {

// Writing Shift_JIS is iconv's: "CP932" is what Windows programs mean by it
// (glibc's "SHIFT_JIS" lacks the NEC and IBM extensions). The program's
// table reads back what it writes, and a character is kept only where that
// gives the character again.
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
