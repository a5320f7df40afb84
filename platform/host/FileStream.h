#pragma once
// Binary files through the C library's buffered streams, one direction each.

#include <cstdio>

#include "platform/host/HandleTable.h"

namespace platform {

class FileStream {
public:
    FileStream() = default;
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // "rb": an existing regular file; "wb": created or emptied. A non-zero
    // handle, 0 when it cannot be opened or for any other mode.
    int open(const char* path, const char* mode);
    // Bytes moved, fewer at the end of the file or when the disk refuses;
    // -1 for an unknown handle, the wrong direction or a bad argument.
    int read(void* buffer, int size, int handle);
    int write(const void* buffer, int size, int handle);
    // 0, or -1 for an unknown handle or when buffered bytes could not be written.
    int close(int handle);
    void closeAll();

private:
    struct File {
        std::FILE* stream = nullptr;
        bool writing = false;
    };

    File* find(int handle, bool writing);

    HandleTable<File> files_;
};

}  // namespace platform
