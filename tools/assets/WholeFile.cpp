#include "tools/assets/WholeFile.h"

#include "platform/host/HostFile.h"

namespace tx::assets {

bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string& why) {
    platform::Replacement file;
    if (!platform::beginReplacing(path, file, why)) return false;
    // A write the disk refused is told by the finish, with the system's reason.
    if (!write(file.stream) && std::ferror(file.stream) == 0) {
        platform::abandonReplacing(file);
        why = "the bytes could not be made";
        return false;
    }
    return platform::finishReplacing(file, why);
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why) {
    return writeWholeFile(
        path, [&](std::FILE* stream) { return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size(); },
        why);
}

}  // namespace tx::assets
