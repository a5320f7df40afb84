#pragma once
// Collects the program's diagnostic lines (ConsoleCapture) or its lines on
// standard error (ErrorCapture) for the lifetime of the scope.

#include <string>
#include <vector>

#include "tx/Console.h"

namespace fake {

template <void (*divert)(tx::ConsoleSink*)>
class LineCapture : public tx::ConsoleSink {
public:
    LineCapture() { divert(this); }
    ~LineCapture() override { divert(nullptr); }
    LineCapture(const LineCapture&) = delete;
    LineCapture& operator=(const LineCapture&) = delete;
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

using ConsoleCapture = LineCapture<tx::setConsoleSink>;
using ErrorCapture = LineCapture<tx::setErrorSink>;

}  // namespace fake
