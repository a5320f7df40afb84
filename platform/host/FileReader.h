#pragma once
// Line-wise reading of text files, as the engine's script reader wants it:
// one line per call, "\n" and "\r\n" both end a line.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/host/HandleTable.h"

namespace platform {

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // A non-zero handle, 0 when the file cannot be opened.
    int open(const char* path);
    // One line without its break, at most bufferSize - 1 bytes and always
    // zero-terminated; the rest of a longer line comes with the next call.
    // Its length, -1 at the end of the file or on a bad argument.
    int gets(char* buffer, int bufferSize, int handle);
    // 1 at the end of the file, 0 before it, -1 for an unknown handle.
    int eof(int handle);
    // Bytes handed out or dropped as line breaks so far; -1 for an unknown handle.
    std::int64_t tell(int handle);
    int close(int handle);
    void closeAll();

private:
    struct File {
        std::FILE* stream = nullptr;
        std::vector<char> pending;  // read ahead, not yet handed out
        std::size_t at = 0;         // first unread byte of pending
        std::int64_t fetched = 0;   // bytes read from the stream into pending
    };

    // Makes at least `count` unread bytes available unless the file ends first;
    // returns how many are available.
    static std::size_t fill(File& file, std::size_t count);

    HandleTable<File> files_;
};

}  // namespace platform
