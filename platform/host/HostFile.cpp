/*
 * Brings a file replacement to its end, by keeping the new file or by removing it, and words the
 * reasons for failures. In finishReplacing each step runs only while no error is known, except the
 * close, which happens either way.
 */
#include "platform/host/HostFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/host/PathName.h"

namespace platform {

const char* const kNotRegular = "not a regular file";

std::string unreadable(int error) { return std::string("unreadable: ") + std::strerror(error); }
std::string unwritable(int error) { return std::string("cannot write: ") + std::strerror(error); }

std::int64_t modifiedTime(const std::string& hostPath) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(fsPath(hostPath), error);
    if (error) return -1;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
}

// "data/save.dat" with separators "/", process 42 and attempt 1 gives "data/.save.dat.42-1.tmp".
std::string replacementName(const std::string& target, const char* separators, long process, int attempt) {
    const std::size_t slash = target.find_last_of(separators);
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameAt) + "." + target.substr(nameAt) + "." + std::to_string(process) + "-" +
           std::to_string(attempt) + ".tmp";
}

bool finishReplacing(Replacement& file, std::string& why) {
    std::FILE* stream = file.stream;
    // Cleared at once, so that a later abandonReplacing cannot close the stream twice.
    file.stream = nullptr;
    if (!stream) return false;
    // The first failure is the one to tell: a short write before, the flush,
    // the sync, the close, the rename.
    int error = file.writeError;
    if (error == 0 && (std::fflush(stream) != 0 || std::ferror(stream) != 0)) error = errno != 0 ? errno : EIO;
    // The flush has to come first: it empties the C library's buffer into the system, and the sync
    // covers only what the system has.
    if (error == 0) error = syncToDisk(stream);
    if (std::fclose(stream) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    // Until this move the target is untouched, so any earlier error leaves it as it was.
    if (error == 0) error = moveOver(file.temporary, file.target);
    if (error == 0) return true;
    removeFile(file.temporary);
    why = unwritable(error);
    return false;
}

void abandonReplacing(Replacement& file) {
    if (file.stream) std::fclose(file.stream);
    file.stream = nullptr;
    if (!file.temporary.empty()) removeFile(file.temporary);
}

}  // namespace platform
