#pragma once
// Collects the program's diagnostic lines (or, as ErrorCapture, its lines on
// standard error) for the lifetime of the scope.

#include <string>
#include <vector>

#include "tx/Console.h"

namespace fake {

class ConsoleCapture : public tx::ConsoleSink {
public:
    ConsoleCapture() { tx::setConsoleSink(this); }
    ~ConsoleCapture() override { tx::setConsoleSink(nullptr); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

class ErrorCapture : public tx::ConsoleSink {
public:
    ErrorCapture() { tx::setErrorSink(this); }
    ~ErrorCapture() override { tx::setErrorSink(nullptr); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

}  // namespace fake
