#include "platform/host/HostFile.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/host/PathName.h"

namespace platform {

std::FILE* openRegularFile(const std::string& hostPath, std::string& why) {
    // Opened first, then judged: what is judged is what was opened. (The
    // library's status call also loses its way through linked folders here.)
    std::FILE* stream = openFile(hostPath, "rb");
    if (!stream) {
        const int error = errno;
        // Windows refuses to open a folder as a file, as "permission denied".
        const DWORD attributes = GetFileAttributesW(fsPath(hostPath).c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        why = folder ? kNotRegular : unreadable(error);
        return nullptr;
    }
    // Devices (NUL, CON, COM1) open as files too.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != FILE_TYPE_DISK) {
        why = kNotRegular;
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

std::FILE* createRegularFile(const std::string& hostPath, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(hostPath), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = kNotRegular;
        return nullptr;
    }
    std::FILE* stream = openFile(hostPath, "wb");
    if (!stream) why = unwritable(errno);
    return stream;
}

}  // namespace platform
