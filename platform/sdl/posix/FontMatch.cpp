#include "platform/sdl/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

bool covers(FcPattern* font, const char* language) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
}

std::string match(const char* pattern, const char* language) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return {};
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    std::string file;
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, wanted, &result)) {
        FcChar8* path = nullptr;
        if ((!language || covers(found, language)) &&
            FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    return file;
}

}  // namespace

std::string matchFontFile(const char* pattern, const char* language) {
    if (!FcInit()) return {};
    const std::string file = match(pattern, language);
    // Nothing else here uses fontconfig: its configuration and caches go now
    // rather than linger, half out of sight, to the end of the process.
    FcFini();
    return file;
}

}  // namespace platform
