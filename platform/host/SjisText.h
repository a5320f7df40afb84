#pragma once
// Shift_JIS (code page 932) byte strings as SDL and the host's file names
// want them: UTF-8. Read through the program's own table (SjisTable.h), so
// that text reads the same on every system.

#include <string>
#include <string_view>

namespace platform {

// Each byte that does not start a valid character becomes `replacement` and
// the conversion goes on with the next byte. Always valid UTF-8: a byte the
// host gave that was no UTF-8 (see utf8ToSjis) is a replacement here too.
std::string sjisToUtf8(std::string_view sjis, std::string_view replacement = "\xEF\xBF\xBD");
// The same into `out`, whose buffer is reused.
void sjisToUtf8(std::string_view sjis, std::string& out, std::string_view replacement = "\xEF\xBF\xBD");

// A file name as the host file system takes it: UTF-8 with '/' separators.
// Names that are not valid Shift_JIS keep their bytes, and every name does
// once the program's own encoding is UTF-8.
std::string hostFilePath(const char* path);
// True: the program's own encoding is UTF-8 from now on (a game's
// SetTextEncoding(65001)): its file names, and what programText gives it.
void setUtf8Program(bool utf8);
// Text the host hands over (UTF-8) in the program's own encoding: what
// utf8ToSjis makes of it, or the text as it is in a UTF-8 program.
std::string programText(std::string_view utf8);

// Text the host hands over (UTF-8: a command line, a path) in the program's
// own encoding, Shift_JIS. A character Shift_JIS lacks, or a byte that starts
// no UTF-8 character, is carried as kForeign and four bytes of 0xA1-0xDF
// (base 63, highest first) holding its code point, or 0x110000 plus the
// byte; the conversions above give it back as it was (the byte itself only
// to hostFilePath). So whatever the host can name, the program can name too:
// no byte of the four is a separator or the first of a two-byte character,
// so paths are cut in the right places. Four bytes holding anything else
// leave the mark a stray byte.
std::string utf8ToSjis(std::string_view utf8);
// Never a byte of Shift_JIS text: neither a character, nor a first or second byte.
constexpr char kForeign = '\xFD';

// Each host's converter for one UTF-8 character beyond ASCII: appends its
// Shift_JIS bytes to `out`, or returns false when Shift_JIS has none.
bool appendUtf8CharAsSjis(std::string_view character, std::string& out);

}  // namespace platform
