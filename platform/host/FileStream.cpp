#include "platform/host/FileStream.h"

#include <cstring>
#include <string>

#include "platform/host/HostFile.h"
#include "platform/host/SjisText.h"

namespace platform {

FileStream::~FileStream() { closeAll(); }

int FileStream::open(const char* path, const char* mode) {
    if (!path || !*path || !mode) return 0;
    const bool writing = std::strcmp(mode, "wb") == 0;
    if (!writing && std::strcmp(mode, "rb") != 0) return 0;
    std::string why;
    // A directory would open and never yield a byte; a FIFO would block.
    const std::string host = hostFilePath(path);
    std::FILE* stream = writing ? createRegularFile(host, why) : openRegularFile(host, why);
    if (!stream) return 0;
    const int handle = files_.add(File{stream, writing});
    if (handle == 0) std::fclose(stream);
    return handle;
}

int FileStream::read(void* buffer, int size, int handle) {
    File* file = find(handle, false);
    if (!file || size < 0 || (!buffer && size > 0)) return -1;
    return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(size), file->stream));
}

int FileStream::write(const void* buffer, int size, int handle) {
    File* file = find(handle, true);
    if (!file || size < 0 || (!buffer && size > 0)) return -1;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<std::size_t>(size), file->stream));
}

int FileStream::close(int handle) {
    File* file = files_.find(handle);
    if (!file) return -1;
    const bool failed = std::ferror(file->stream) != 0;
    const bool kept = std::fclose(file->stream) == 0;
    files_.erase(handle);
    return kept && !failed ? 0 : -1;
}

void FileStream::closeAll() {
    for (auto& [handle, file] : files_) std::fclose(file.stream);
    files_.clear();
}

FileStream::File* FileStream::find(int handle, bool writing) {
    File* file = files_.find(handle);
    return file && file->writing == writing ? file : nullptr;
}

}  // namespace platform
