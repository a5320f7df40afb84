#pragma once
// The font file the host picks for a pattern (fontconfig; on Windows its
// registry; in a browser the one font packed with the data); shared by the
// backend's text and the asset tool's lettering.

#include <string>

namespace platform {

// Empty when nothing matches or, with `language` given, when the closest
// match does not cover that language (fontconfig always offers some font).
std::string matchFontFile(const char* pattern, const char* language = nullptr);

}  // namespace platform
