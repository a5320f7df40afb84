#pragma once
// Binary files through the C library's buffered streams, one direction each.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host/HandleTable.h"
#include "platform/host/HostFile.h"

namespace platform {

class FileStream {
public:
    FileStream() = default;
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // "rb": an existing regular file. "wb": a file written whole or not at
    // all, which replaces the one of that name on a close without failure
    // (HostFile.h). A non-zero handle, 0 when it cannot be opened or for any
    // other mode.
    int open(const char* path, const char* mode);
    // Bytes moved, fewer at the end of the file or when the disk refuses;
    // -1 for an unknown handle, the wrong direction or a bad argument.
    int read(void* buffer, int size, int handle);
    int write(const void* buffer, int size, int handle);
    // 0, or -1 for an unknown handle or when the written bytes could not all
    // be kept; then the file written is gone and the old one stays.
    int close(int handle);
    // Closes every file; what was being written is dropped.
    void closeAll();
    // Bytes in a file open for reading; -1 for any other handle.
    std::int64_t size(int handle);
    // Makes the folder and any of its parents that are missing: 0, or -1
    // with the failure kept for error().
    int makeFolder(const char* path);
    // Whether a file can be made in the folder: one is made there and removed.
    bool takesFiles(const char* path);
    // The last failure of open, write, close or makeFolder: the host's path and why.
    const std::string& error() const { return error_; }

private:
    struct File {
        std::FILE* stream = nullptr;  // reading only
        Replacement replacement;      // writing only
        std::string path;
        bool writing = false;
    };

    File* find(int handle, bool writing);
    // Closes without keeping: a file being written is removed, the old one stays.
    static void drop(File& file);
    void fail(const std::string& path, const std::string& why) { error_ = path + ": " + why; }

    HandleTable<File> files_;
    std::string error_;
};

}  // namespace platform
