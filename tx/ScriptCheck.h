#pragma once
// What a script's author is told about the script's lines, on standard error
// in the form compilers and editors use:
//
//     NAME.txt:LINE: error: WHAT
//
// LINE is the line of the file the offending piece lies on. The player
// reports so while it plays (a failure report follows an error as before),
// and checks a reloaded script whole before it plays it; `scriptplay
// --check` reports every problem of a script without playing it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tx/Scripter.h"

namespace tx {

class ScriptLines;

enum class Severity { error, warning };

struct ScriptProblem {
    std::int32_t line = 1;
    Severity severity = Severity::error;
    std::string what;
    // As told about the script `file`.
    std::string text(std::string_view file) const;
};
using ScriptProblems = std::vector<ScriptProblem>;

// FILE:LINE: error: WHAT (or warning:).
std::string problemLine(std::string_view file, std::int32_t line, Severity severity, std::string_view what);
// That line on standard error; it is returned too, for the failure report.
std::string reportScriptProblem(std::string_view file, std::int32_t line, Severity severity, std::string_view what);

// The files a script names, as the cache looks for them.
enum class ScriptFile { picture, sound, music };
// Below the program's folder, as a person writes it: "data/img/NAME.png".
std::string shownFile(ScriptFile kind, std::string_view name);
// For a file that is not there: `: did you mean "NAME"?` when its folder has
// one that differs only in letter case (named as the script would name it),
// else empty.
std::string fileHint(ScriptFile kind, std::string_view name);
// What a delete of an id that nothing shows is told.
std::string deleteProblem(std::int32_t id);

// The warnings a line earns before it runs, at the place `where` gives,
// appended to `out`: a line cut by the reader, a byte-order mark, text that
// is not Shift_JIS, a would-be comment, a line that does nothing, numbers
// that are no decimal integers or lie beyond 32 bits, numbers that play
// otherwise than meant (an alpha outside 0-255, a negative pause, an angle
// in degrees, a font larger than 200), a text cut at a comma, a file named
// with the wrong extension or without the right one, or whose name leads out
// of the data folder. `fields` are the line's own.
void lineWarnings(const ScriptLines& where, std::string_view line, const Scripter::Fields& fields,
                  ScriptProblems& out);
// The same, each told on standard error against `file`.
void warnAboutLine(std::string_view file, const ScriptLines& where, std::string_view line,
                   const Scripter::Fields& fields);

// Why a line cannot run, in words: an unknown command (with the command it
// likely meant), too few fields for the command. Empty when its word and
// fields are fine.
std::string lineError(std::string_view line, const Scripter::Fields& fields);
// "cannot read the script: WHY", for the script file at `path`.
std::string unreadableScript(const std::string& path);

// Why a script read this far cannot be read on, in words: past
// Scripter::kLongestScript. Empty while it may.
std::string lengthError(std::int64_t bytesRead);

// A script as a person names it to --check: NAME or NAME.txt, in the data
// folder's dat\, or a path to any file. `shown` is how its problems name it.
struct ScriptSource {
    std::string path;
    std::string shown;
};
ScriptSource scriptSource(std::string_view given);

// The script file at `path`, read as the player reads it but not played:
// every problem, in the order of its lines; the pictures, sounds and tracks
// it names are looked for in the data folder. Needs no window, no sound and
// no lock.
ScriptProblems checkScript(const std::string& path);
// Each script given (see scriptSource) checked, its problems on standard
// error. 0 when no script has an error, 1 when one has.
int checkScripts(const std::vector<std::string>& given);

}  // namespace tx
