/*
 * Diagnostic lines go through writeOut to the installed sink, or to stdout without one; the on/off
 * switch holds back consoleText and consoleLine but not consoleFailure. Lines from errorText
 * ignore that switch and have a sink of their own.
 */
#include "tx/Console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

namespace tx {

namespace {

// Borrowed, never deleted here: a sink must outlive its installation.
ConsoleSink* sink = nullptr;
ConsoleSink* errorSink = nullptr;
bool diagnosticsOn = true;

void writeLine(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void writeOut(const std::string& text) {
    if (sink) {
        sink->line(text);
        return;
    }
    writeLine(stdout, text);
}

}  // namespace

void setConsoleSink(ConsoleSink* s) { sink = s; }
void setErrorSink(ConsoleSink* s) { errorSink = s; }

void setDiagnostics(bool on) { diagnosticsOn = on; }

void consoleText(const std::string& text) {
    if (diagnosticsOn) writeOut(text);
}

void consoleFailure(const std::string& text) { writeOut(text); }

void errorText(const std::string& text) {
    if (errorSink) {
        // A sink gets the text unconverted; only stderr's copy goes through SystemText.
        errorSink->line(text);
        return;
    }
    // The diagnostic lines keep the program's bytes; these are read by a person.
    writeLine(stderr, platform::current().SystemText(text.c_str()));
}

void consoleLine(const char* format, ...) {
    // Not even formatted: a quiet game pays nothing for the lines it does not see.
    if (!diagnosticsOn) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // n is the full length without the terminator, even when cut short: 511 fits, 512 takes the
    // second pass.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        consoleText(std::string(buffer, static_cast<std::size_t>(n)));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass used up args, so the list is started again.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    // Drops the terminator's place, which would otherwise be written as a byte.
    big.resize(static_cast<std::size_t>(n));
    consoleText(big);
}

}  // namespace tx
