// The line reader over any file, read with any buffer size: every call
// ends, hands out at most what fits, never more bytes than the file has, and
// the end comes after at most one call per byte.

#include <cstring>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/host/FileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the buffer size, 2 to 65; the rest is the file.
    const int bufferSize = 2 + data[0] % 64;
    const std::string path = fuzz::writeScratch(data + 1, size - 1, ".txt");
    platform::FileReader reader;
    const int handle = reader.open(path.c_str());
    fuzz::check(handle > 0, "a regular file must open");
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1, '\x55');
    // A buffer with room for the terminator only reads nothing, and takes nothing.
    fuzz::check(reader.gets(buffer.data(), 1, handle) == -1 && buffer[0] == '\0', "a one-byte buffer read");
    std::size_t handedOut = 0;
    std::size_t calls = 0;
    for (;;) {
        const int length = reader.gets(buffer.data(), bufferSize, handle);
        if (length == -1) break;
        fuzz::check(length >= 0 && length < bufferSize, "a line longer than the buffer");
        fuzz::check(buffer[static_cast<std::size_t>(length)] == '\0', "a line without its terminator");
        fuzz::check(buffer[static_cast<std::size_t>(bufferSize)] == '\x55', "a write past the buffer");
        handedOut += static_cast<std::size_t>(length);
        fuzz::check(handedOut <= size - 1, "more bytes than the file has");
        fuzz::check(++calls <= size, "no end after one call per byte");
    }
    fuzz::check(reader.eof(handle) == 1, "not at the end after the last line");
    fuzz::check(reader.close(handle) == 0, "close failed");
    return 0;
}
