#pragma once
// Shift_JIS (code page 932) byte strings as SDL and the host's file names
// want them: UTF-8.

#include <string>
#include <string_view>

namespace platform {

// Each byte that does not start a valid character becomes `replacement` and
// the conversion goes on with the next byte.
std::string sjisToUtf8(std::string_view sjis, std::string_view replacement = "\xEF\xBF\xBD");
// The same into `out`, whose buffer is reused.
void sjisToUtf8(std::string_view sjis, std::string& out, std::string_view replacement = "\xEF\xBF\xBD");

// A file name as the host file system takes it: UTF-8 with '/' separators.
// Names that are not valid Shift_JIS keep their bytes.
std::string hostFilePath(const char* path);

// Each host's converter, for text with a byte of 0x80 or more: appends to
// `out` and clears `*clean` (when given) for each byte given `replacement`.
void appendSjisAsUtf8(std::string_view sjis, std::string_view replacement, bool* clean, std::string& out);

}  // namespace platform
