#pragma once
// What a script's author is told about the script's lines, on standard error
// in the form compilers and editors use:
//
//     NAME.txt:LINE: error: WHAT
//
// LINE is the line of the file the offending piece lies on. The player
// reports so while it plays (a failure report follows an error as before);
// `scriptplay --check` reports every problem of a script without playing it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tx/Scripter.h"

namespace tx {

class ScriptLines;

enum class Severity { error, warning };

// FILE:LINE: error: WHAT (or warning:).
std::string problemLine(std::string_view file, std::int32_t line, Severity severity, std::string_view what);
// That line on standard error; it is returned too, for the failure report.
std::string reportScriptProblem(std::string_view file, std::int32_t line, Severity severity, std::string_view what);

// The files a script names, as the cache looks for them.
enum class ScriptFile { picture, sound, music };
// Below the program's folder, as a person writes it: "data/img/NAME.png".
std::string shownFile(ScriptFile kind, std::string_view name);

// The warnings a line earns before it runs, reported against `file` at the
// place `where` gives: a line cut by the reader, a byte-order mark, text that
// is not Shift_JIS, a would-be comment, a line that does nothing, numbers that
// are no decimal integers or lie beyond 32 bits, a file named with the wrong
// extension or without the right one. `fields` are the line's own.
void warnAboutLine(std::string_view file, const ScriptLines& where, std::string_view line,
                   const Scripter::Fields& fields);

// Why a line cannot run, in words: an unknown command, too few fields for the
// command. Empty when its word and fields are fine.
std::string lineError(std::string_view line, const Scripter::Fields& fields);

// Why a script read this far cannot be read on, in words: past
// Scripter::kLongestScript. Empty while it may.
std::string lengthError(std::int64_t bytesRead);

// Each script baseDir + dataDirectory + "\dat\" + name + ".txt", read as the
// player reads it but not played: every problem is reported, and the
// pictures, sounds and tracks it names are looked for. Needs no window, no
// sound and no lock. 0 when no script has an error, 1 when one has.
int checkScripts(const std::vector<std::string>& names);

}  // namespace tx
