/*
 * Hands out text files a line at a time from bytes read ahead and kept per handle. gets, eof and
 * tell share that state: fill tops up pending from the stream, at marks the first byte not yet
 * handed out, and fetched counts what the stream has given. Even eof may read ahead, so the
 * stream's own position runs in front of the caller's.
 */
#include "platform/host/FileReader.h"

#include <string>

#include "platform/TextBytes.h"
#include "platform/host/HostFile.h"
#include "platform/host/SjisText.h"

namespace platform {

namespace {

constexpr std::size_t kReadSize = 16 * 1024;

}  // namespace

FileReader::~FileReader() { closeAll(); }

int FileReader::open(const char* path) {
    if (!path || !*path) return 0;
    std::string why;
    // A directory would open and never yield a byte; a FIFO would block.
    std::FILE* stream = openRegularFile(hostFilePath(path), why);
    if (!stream) return 0;
    const int handle = files_.add(File{stream, {}, 0});
    // The table took nothing, so no handle could ever close this stream.
    if (handle == 0) std::fclose(stream);
    return handle;
}

int FileReader::gets(char* buffer, int bufferSize, int handle) {
    File* file = files_.find(handle);
    if (!file || !buffer || bufferSize < 1) return -1;
    buffer[0] = '\0';
    // No room for even one byte: reading would never get anywhere.
    if (bufferSize < 2) return -1;
    // Tells the end of the file, -1, from an empty line, which returns 0.
    if (fill(*file, 1) == 0) return -1;

    const std::size_t room = static_cast<std::size_t>(bufferSize) - 1;
    std::size_t length = 0;
    bool ended = false;
    while (length < room) {
        // Two bytes are asked for so that "\r\n" or a two-byte character is seen whole even when
        // it straddles two reads.
        const std::size_t available = fill(*file, 2);
        if (available == 0) {
            ended = true;
            break;
        }
        const char c = file->pending[file->at];
        const char next = available >= 2 ? file->pending[file->at + 1] : '\0';
        if (c == '\n') {
            file->at += 1;
            ended = true;
            break;
        }
        if (c == '\r' && next == '\n') {
            file->at += 2;
            ended = true;
            break;
        }
        if (available >= 2 && text::isSjisLead(static_cast<unsigned char>(c)) &&
            text::isSjisTrail(static_cast<unsigned char>(next))) {
            // Keep a two-byte character whole; only a one-byte buffer splits it.
            if (length + 2 <= room) {
                buffer[length++] = c;
                buffer[length++] = next;
                file->at += 2;
                continue;
            }
            // With room 4 and "abc" before a pair, 3 + 2 exceeds 4: the call returns 3 and the
            // pair opens the next one. With nothing stored yet, the byte goes out alone below, or
            // no call would advance.
            if (length > 0) break;
        }
        buffer[length++] = c;
        file->at += 1;
    }
    // A line exactly as long as the buffer: its break belongs to it, not to an
    // empty line after it.
    if (!ended && length == room) {
        const std::size_t available = fill(*file, 2);
        if (available >= 1 && file->pending[file->at] == '\n')
            file->at += 1;
        else if (available >= 2 && file->pending[file->at] == '\r' &&
                 file->pending[file->at + 1] == '\n')
            file->at += 2;
    }
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int FileReader::eof(int handle) {
    File* file = files_.find(handle);
    if (!file) return -1;
    return fill(*file, 1) == 0 ? 1 : 0;
}

std::int64_t FileReader::tell(int handle) {
    const File* file = files_.find(handle);
    if (!file) return -1;
    // With 100 bytes fetched and "ab\r\n" taken, 96 are unread, which gives 4.
    return file->fetched - static_cast<std::int64_t>(file->pending.size() - file->at);
}

int FileReader::close(int handle) {
    File* file = files_.find(handle);
    if (!file) return -1;
    std::fclose(file->stream);
    files_.erase(handle);
    return 0;
}

void FileReader::closeAll() {
    for (auto& [handle, file] : files_) std::fclose(file.stream);
    files_.clear();
}

std::size_t FileReader::fill(File& file, std::size_t count) {
    std::size_t available = file.pending.size() - file.at;
    if (available >= count || !file.stream) return available;
    // Bytes already handed out go before more are read, which keeps pending small; at restarts at
    // 0 with them.
    file.pending.erase(file.pending.begin(),
                       file.pending.begin() + static_cast<std::ptrdiff_t>(file.at));
    file.at = 0;
    while (file.pending.size() < count) {
        const std::size_t old = file.pending.size();
        file.pending.resize(old + kReadSize);
        const std::size_t got = std::fread(file.pending.data() + old, 1, kReadSize, file.stream);
        file.pending.resize(old + got);
        file.fetched += static_cast<std::int64_t>(got);
        // Nothing read means the end or a read error; callers see both as the end.
        if (got == 0) break;
    }
    return file.pending.size();
}

}  // namespace platform
