#pragma once
// The backend's own log: start-up facts and failures. Failures always go to
// standard error; with the log switched on, every line also goes to
// "Log.txt" in the working directory, which each start rewrites. A host
// without a log file (a browser page) has its console as the log: there
// every line goes to standard error.

#include <cstdio>
#include <string>

namespace platform {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Starts a new log file when enabled.
    void open();
    void close();

    void info(const std::string& line);
    // A start-up fact the user should see, which like a failure also goes to
    // standard error.
    void notice(const std::string& line);
    void failure(const std::string& line);

private:
    // The log file's name on this host; null where there is none.
    static const char* fileName();
    void write(const std::string& line);

    bool enabled_ = false;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
