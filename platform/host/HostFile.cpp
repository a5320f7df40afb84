#include "platform/host/HostFile.h"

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

}  // namespace platform
