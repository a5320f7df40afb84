/*
 * Keeps binary files open by handle, each for reading or for writing. Reading uses the file's own
 * stream, while written bytes go to a Replacement, and only a successful close gives them the
 * target's name. Files still open at closeAll or destruction are dropped, so whoever writes must
 * close the handle and check the result. Failures overwrite error_, and success does not clear it.
 */
#include "platform/host/FileStream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/host/PathName.h"
#include "platform/host/SjisText.h"

namespace platform {

FileStream::~FileStream() { closeAll(); }

int FileStream::open(const char* path, const char* mode) {
    if (!path || !*path || !mode) return 0;
    const bool writing = std::strcmp(mode, "wb") == 0;
    if (!writing && std::strcmp(mode, "rb") != 0) return 0;
    File file;
    file.path = hostFilePath(path);
    file.writing = writing;
    std::string why;
    // A directory would open and never yield a byte; a FIFO would block.
    const bool opened = writing ? beginReplacing(file.path, file.replacement, why)
                                : (file.stream = openRegularFile(file.path, why)) != nullptr;
    if (!opened) {
        fail(file.path, why);
        return 0;
    }
    const int handle = files_.add(std::move(file));
    // Not taken: the file is still ours to close.
    if (handle == 0) drop(file);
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
    // Cleared first, so that an older error is not taken for the cause of a short write; EIO
    // stands in when the system names none.
    errno = 0;
    const std::size_t moved = std::fwrite(buffer, 1, static_cast<std::size_t>(size), file->replacement.stream);
    // Only the first short write is recorded. It makes finishReplacing fail on close, even if
    // later writes succeed.
    if (moved < static_cast<std::size_t>(size) && file->replacement.writeError == 0) {
        file->replacement.writeError = errno != 0 ? errno : EIO;
        fail(file->path, unwritable(file->replacement.writeError));
    }
    return static_cast<int>(moved);
}

int FileStream::close(int handle) {
    File* file = files_.find(handle);
    if (!file) return -1;
    bool kept = true;
    if (file->writing) {
        std::string why;
        kept = finishReplacing(file->replacement, why);
        if (!kept) fail(file->path, why);
    } else {
        // A read error showed only as a short count in read, so the stream's error flag is asked
        // here, before fclose ends the stream.
        kept = std::ferror(file->stream) == 0;
        if (std::fclose(file->stream) != 0) kept = false;
    }
    // The entry goes even after a failure, since its stream is closed by now: a failed close
    // cannot be repeated.
    files_.erase(handle);
    return kept ? 0 : -1;
}

void FileStream::closeAll() {
    for (auto& [handle, file] : files_) drop(file);
    files_.clear();
}

// Leaves the table alone, so it also serves a file that open could not add.
void FileStream::drop(File& file) {
    if (file.writing)
        abandonReplacing(file.replacement);
    else
        std::fclose(file.stream);
}

std::int64_t FileStream::size(int handle) {
    File* file = find(handle, false);
    return file ? fileSize(file->stream) : -1;
}

// A handle open in the other direction counts as unknown, which keeps read, write and size off a
// stream that is null for it.
FileStream::File* FileStream::find(int handle, bool writing) {
    File* file = files_.find(handle);
    return file && file->writing == writing ? file : nullptr;
}

int FileStream::makeFolder(const char* path) {
    if (!path || !*path) return -1;
    std::string folder = hostFilePath(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code failed;
    // A folder that is already there is no failure.
    std::filesystem::create_directories(fsPath(folder), failed);
    if (failed) {
        fail(folder, "cannot make the folder: " + failed.message());
        return -1;
    }
    return 0;
}

bool FileStream::takesFiles(const char* path) {
    if (!path || !*path) return false;
    std::string folder = hostFilePath(path);
    if (folder.back() != '/') folder += '/';
    // The new file a replacement writes first, which is then abandoned: the
    // folder is asked exactly what writing a file there will ask it.
    Replacement probe;
    std::string why;
    // The reason is not passed to fail, so error() keeps what it held before.
    if (!beginReplacing(folder + ".tx-folder-check", probe, why)) return false;
    abandonReplacing(probe);
    return true;
}

}  // namespace platform
