#pragma once
// The command line of a program built on the entry: a recording or playback
// of the mouse, or a request for the usage or the version instead of a run.

#include <string>
#include <string_view>

namespace tx {

struct Options {
    enum class Action { run, help, version, misuse };
    Action action = Action::run;
    std::string recordName;  // --record NAME; empty for no recording
    std::string replayPath;  // --replay PATH; empty for no playback
    std::string problem;     // with misuse: what was wrong, for the user
};

// Reads the arguments after argument 0 from left to right; --help, --version
// and the first misuse end the reading. A repeated option keeps its last
// value; --record and --replay together are a misuse.
Options parseOptions(int argc, const char* const* argv);

// The last part of the program's path, for the usage text; "tx" without one.
std::string programName(const char* programPath);
std::string usageText(std::string_view program);
std::string versionText(std::string_view program);

// Answers help, version and misuse on standard output or standard error, and
// refuses a replay file that cannot be opened. The exit status, or -1 when
// the program should run.
int answerOptions(const Options& options, std::string_view program);

}  // namespace tx
