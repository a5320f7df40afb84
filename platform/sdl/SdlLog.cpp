/*
 * Writes lines to Log.txt while it is open; failures go to stderr as well, even without the file.
 */
#include "platform/sdl/SdlLog.h"

namespace platform {

SdlLog::~SdlLog() { close(); }

void SdlLog::open() {
    // Opening again starts the log afresh, since "w" empties the file.
    close();
    if (!enabled_) return;
    file_ = std::fopen("Log.txt", "w");
    if (!file_) std::fprintf(stderr, "tx: cannot write Log.txt\n");
}

void SdlLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void SdlLog::info(const std::string& line) { write(line); }

void SdlLog::failure(const std::string& line) {
    std::fprintf(stderr, "tx: %s\n", line.c_str());
    write(line);
}

void SdlLog::write(const std::string& line) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", line.c_str());
    // Flushed line by line, so a crash loses none already written.
    std::fflush(file_);
}

}  // namespace platform
