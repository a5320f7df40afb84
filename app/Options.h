#pragma once
// The command line of a program built on the entry: a recording or playback
// of the mouse, or a request for the usage or the version instead of a run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct GameSetup;

// The one argument a program takes besides the options, if it takes one: its
// name in the usage (say "SCRIPT") and a line saying what it is.
struct Operand {
    std::string name;  // empty: the program takes none
    std::string help;
    // Where given, `--check OPERAND...` runs this on the operands instead of
    // the game, before anything starts (the script player checks scripts):
    // its exit status.
    std::function<int(const std::vector<std::string>&)> check = nullptr;
    // More on what --check takes, for the usage: lines of up to 60 columns.
    std::string checkHelp{};
    // The operand is a file of lines played in order (a script): the program
    // takes --from LINE and --trace.
    bool playsLines = false;
};

struct Options {
    enum class Action { run, help, version, check, misuse };
    Action action = Action::run;
    std::string recordName;  // --record NAME; empty for no recording
    std::string replayPath;  // --replay PATH; empty for no playback
    std::string operand;     // the program's own argument, where it takes one
    std::vector<std::string> checked;  // with check: every operand, in order
    std::int32_t fromLine = 0;  // --from LINE, 1 or more; 0 for none
    bool trace = false;         // --trace
    std::string problem;     // with misuse: what was wrong, for the user
};

// Reads the arguments after argument 0 from left to right; --help, --version
// and the first misuse end the reading. A repeated option keeps its last
// value; --record and --replay together are a misuse, and so is a --record
// NAME that is more than a file name (a path separator, "." or ".."). A
// program that takes an operand needs exactly one, anywhere among the
// options; with --check, one or more and none of the options that play.
Options parseOptions(int argc, const char* const* argv, const Operand& operand = {});

// The last part of the program's path, for the usage text; "tx" without one.
std::string programName(const char* programPath);
// The usage of that game: its operand and --check where it takes them, what
// its recordings hold (the keys too with replayKeys) and only the keys it
// keeps (no Space without fastForward).
std::string usageText(std::string_view program, const GameSetup& game);
// "NAME VERSION" with the game's version, "NAME on tx VERSION" without one.
std::string versionText(std::string_view program, const GameSetup& game);

// Answers help, version and misuse on standard output or standard error, and
// refuses a replay file that cannot be opened. The exit status, or -1 when
// the program should run.
int answerOptions(const Options& options, std::string_view program, const GameSetup& game);

}  // namespace tx
