/*
 * Asks fontconfig for the font closest to a pattern and returns its file path, after an optional
 * check of the language.
 */
#include "platform/sdl/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// A match in another territory's variant of the language still counts. The set belongs to the font
// and is not freed here.
bool covers(FcPattern* font, const char* language) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
}

}  // namespace

std::string matchFontFile(const char* pattern, const char* language) {
    if (!FcInit()) return {};
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return {};
    // FcFontMatch expects both substitutions, the configuration's and then the defaults, to have
    // been made.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    std::string file;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
        // Points into `match`, so the path is copied before the pattern is destroyed.
        FcChar8* path = nullptr;
        if ((!language || covers(match, language)) &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    return file;
}

}  // namespace platform
