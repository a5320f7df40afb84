#pragma once
// The program's diagnostic lines. Standard output carries nothing else, and
// each line is flushed as it is written so that a pipe sees it at once.

#include <string>

namespace tx {

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void line(const std::string& text) = 0;
};

// printf-style; the line break is added. Nothing while the diagnostics are off.
[[gnu::format(printf, 1, 2)]] void consoleLine(const char* format, ...);
void consoleText(const std::string& text);
// A failure's report: written whether the diagnostics are on or off.
void consoleFailure(const std::string& text);

// On at start; a game may turn every line but the failure reports off.
void setDiagnostics(bool on);

// Tests divert the lines; nullptr restores standard output.
void setConsoleSink(ConsoleSink* sink);

// A line for the user on standard error, beside the diagnostic lines rather
// than among them: what a script's author is told, say.
void errorText(const std::string& text);
// Tests divert these lines too; nullptr restores standard error.
void setErrorSink(ConsoleSink* sink);

}  // namespace tx
