/*
 * Hands out integer handles for files opened to read or to write, and keeps the stdio stream
 * behind each in a map. Opening gives 0 on failure; reading, writing and closing give -1 for a
 * handle they cannot use. The destructor closes whatever is still open.
 */
#include "platform/sdl/SdlFileStream.h"

#include <climits>
#include <cstring>
#include <string>

#include "platform/sdl/HostFile.h"
#include "platform/sdl/SjisText.h"

namespace platform {

SdlFileStream::~SdlFileStream() { closeAll(); }

int SdlFileStream::open(const char* path, const char* mode) {
    if (!path || !*path || !mode) return 0;
    const bool writing = std::strcmp(mode, "wb") == 0;
    if (!writing && std::strcmp(mode, "rb") != 0) return 0;
    std::string why;
    // A directory would open and never yield a byte; a FIFO would block.
    const std::string host = hostFilePath(path);
    std::FILE* stream = writing ? createRegularFile(host, why) : openRegularFile(host, why);
    if (!stream) return 0;
    const int handle = nextHandle();
    if (handle == 0) {
        // The stream is not in the map yet, so closeAll would never reach it.
        std::fclose(stream);
        return 0;
    }
    files_[handle] = {stream, writing};
    return handle;
}

int SdlFileStream::read(void* buffer, int size, int handle) {
    File* file = find(handle, false);
    if (!file || size < 0 || (!buffer && size > 0)) return -1;
    return static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(size), file->stream));
}

int SdlFileStream::write(const void* buffer, int size, int handle) {
    File* file = find(handle, true);
    if (!file || size < 0 || (!buffer && size > 0)) return -1;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<std::size_t>(size), file->stream));
}

int SdlFileStream::close(int handle) {
    auto found = files_.find(handle);
    if (found == files_.end()) return -1;
    // Asked before fclose, after which the stream is gone. fclose flushes the buffer, so a write
    // that fwrite accepted can still fail there.
    const bool failed = std::ferror(found->second.stream) != 0;
    const bool kept = std::fclose(found->second.stream) == 0;
    files_.erase(found);
    return kept && !failed ? 0 : -1;
}

void SdlFileStream::closeAll() {
    for (auto& [handle, file] : files_) std::fclose(file.stream);
    files_.clear();
}

SdlFileStream::File* SdlFileStream::find(int handle, bool writing) {
    auto found = files_.find(handle);
    // A handle opened for the other direction counts as unknown.
    if (found == files_.end() || found->second.writing != writing) return nullptr;
    return &found->second;
}

// With n files open, n + 1 different candidates must include a free one. The count wraps to 1,
// which leaves 0 to mean failure.
int SdlFileStream::nextHandle() {
    // Handles count up, so a stale handle rarely names a newer file.
    for (std::size_t tries = 0; tries <= files_.size(); ++tries) {
        lastHandle_ = lastHandle_ >= INT_MAX - 1 ? 1 : lastHandle_ + 1;
        if (!files_.count(lastHandle_)) return lastHandle_;
    }
    return 0;
}

}  // namespace platform
