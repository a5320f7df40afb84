#include "platform/host/FolderList.h"

#include <filesystem>
#include <system_error>

#include "platform/host/PathName.h"

namespace platform {

std::vector<std::string> regularFilesIn(const std::string& hostPath) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(fsPath(hostPath), error);
    // Each step may fail on its own (an entry gone meanwhile): the names so far stand.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code statusError;
        if (!entries->is_regular_file(statusError)) continue;
        const std::u8string name = entries->path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

}  // namespace platform
