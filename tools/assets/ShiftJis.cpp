#include "tools/assets/ShiftJis.h"

#include <SDL.h>
#if defined(_WIN32)
#include "platform/host/win/WideText.h"
#endif

namespace tx::assets {

std::optional<std::string> utf8ToShiftJis(std::string_view utf8) {
#if defined(_WIN32)
    // SDL's own converter, all there is on Windows, knows no code page 932;
    // Windows does, with the table the program reads it with.
    return platform::win::inCodePage(platform::win::widen(utf8), 932);
#else
    // The program's text path reads code page 932, so the same table writes it.
    SDL_iconv_t cd = SDL_iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<SDL_iconv_t>(-1)) return std::nullopt;
    std::string out;
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    bool ok = true;
    while (inLeft > 0) {
        char buffer[256];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = SDL_iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result == SDL_ICONV_E2BIG) continue;
        if (result == SDL_ICONV_EILSEQ || result == SDL_ICONV_EINVAL || result == SDL_ICONV_ERROR) {
            ok = false;
            break;
        }
    }
    SDL_iconv_close(cd);
    if (!ok) return std::nullopt;
    return out;
#endif
}

}  // namespace tx::assets
