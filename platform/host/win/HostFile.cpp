#include "platform/host/HostFile.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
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

std::int64_t fileSize(std::FILE* stream) {
    const __int64 size = _filelengthi64(_fileno(stream));
    return size >= 0 ? static_cast<std::int64_t>(size) : -1;
}

bool beginReplacing(const std::string& hostPath, Replacement& file, std::string& why) {
    std::error_code error;
    // A link where the file goes is replaced, never the file it points to,
    // which may lie anywhere; a linked folder on the way is followed.
    const auto status = std::filesystem::symlink_status(fsPath(hostPath), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_symlink(status)) {
        why = kNotRegular;
        return false;
    }
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = replacementName(hostPath, "/\\", _getpid(), attempt);
        fd = _wopen(fsPath(temporary).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        why = unwritable(errno);
        return false;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) {
        why = unwritable(errno);
        _close(fd);
        removeFile(temporary);
        return false;
    }
    file = {stream, hostPath, temporary, 0};
    return true;
}

int syncToDisk(std::FILE* stream) { return _commit(_fileno(stream)) == 0 ? 0 : errno; }

int moveOver(const std::string& from, const std::string& to) {
    if (MoveFileExW(fsPath(from).c_str(), fsPath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Windows' own numbers are no errno values; the usual reasons are these.
    return GetLastError() == ERROR_DISK_FULL ? ENOSPC : EACCES;
}

void removeFile(const std::string& path) { _wremove(fsPath(path).c_str()); }

}  // namespace platform
