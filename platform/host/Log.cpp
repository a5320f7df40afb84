/*
 * Sends lines to standard error, the log file or both, depending on the call and on whether the
 * host names a log file.
 */
#include "platform/host/Log.h"

namespace platform {

Log::~Log() { close(); }

void Log::open() {
    close();
    const char* name = fileName();
    if (!enabled_ || !name) return;
    file_ = std::fopen(name, "w");
    if (!file_) std::fprintf(stderr, "tx: cannot write %s\n", name);
}

void Log::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Log::info(const std::string& line) {
    // Where a file name exists but no file is open, the line is dropped.
    if (!fileName())
        std::fprintf(stderr, "tx: %s\n", line.c_str());
    else
        write(line);
}

void Log::notice(const std::string& line) {
    std::fprintf(stderr, "tx: %s\n", line.c_str());
    write(line);
}

void Log::failure(const std::string& line) { notice(line); }

void Log::write(const std::string& line) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", line.c_str());
    // Flushed per line, so a crash loses none already written.
    std::fflush(file_);
}

}  // namespace platform
