#pragma once
// The backend's own log: start-up facts and failures. Failures always go to
// standard error; with the log switched on, every line also goes to
// "Log.txt" in the working directory, which each start rewrites.

#include <cstdio>
#include <string>

namespace platform {

class SdlLog {
public:
    SdlLog() = default;
    ~SdlLog();
    SdlLog(const SdlLog&) = delete;
    SdlLog& operator=(const SdlLog&) = delete;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Starts a new log file when enabled.
    void open();
    void close();

    void info(const std::string& line);
    void failure(const std::string& line);

private:
    void write(const std::string& line);

    bool enabled_ = false;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
