#pragma once
// Opening the files the loaders read. Only an existing regular file opens,
// and opening never blocks: a FIFO, a device or a directory in place of a
// data file is refused at once instead of hanging the program.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Null on failure, with `why` saying what went wrong: "not a regular file",
// or "unreadable: " and the system's reason.
std::FILE* openRegularFile(const std::string& hostPath, std::string& why);
// Bytes in an open file; -1 when the system cannot say.
std::int64_t fileSize(std::FILE* stream);

// A file written whole or not at all. The bytes go to a new file beside the
// target, which takes the target's name only once every byte is on the disk:
// a crash, a kill or a full disk on the way leaves the old file as it was.
struct Replacement {
    std::FILE* stream = nullptr;
    std::string target;     // the file replaced; a link there is replaced itself
    std::string temporary;  // where the bytes go until then
    int writeError = 0;     // the system's error number of the first short write
};
// Opens the new file. A target that is there but no regular file is refused
// as openRegularFile refuses it (a FIFO, say, is left alone); a symbolic link
// there is replaced, and what it points to, file or not, stays as it was.
bool beginReplacing(const std::string& hostPath, Replacement& file, std::string& why);
// Flushes the bytes to the disk, closes the stream and gives the new file
// the target's name; when any of it fails, removes the new file instead.
bool finishReplacing(Replacement& file, std::string& why);
// Closes the stream and removes the new file: the target stays as it was.
void abandonReplacing(Replacement& file);

// The hidden name the new file of `file.target` takes on a try: beside the
// target, named after it and the process, so that one left by a kill is
// never taken over. `separators` are the host's folder separators.
std::string replacementName(const std::string& target, const char* separators, long process, int attempt);

// Each host's part of replacing: an open file's bytes onto the disk, the new
// file moved over the target (its name, and the folder's entry, kept), a
// file removed. 0, or the system's error number.
int syncToDisk(std::FILE* stream);
int moveOver(const std::string& from, const std::string& to);
void removeFile(const std::string& path);

// When the file was last written, in nanoseconds of the file system's clock;
// -1 when there is no such file.
std::int64_t modifiedTime(const std::string& hostPath);

// The reasons, as every host words them.
extern const char* const kNotRegular;
std::string unreadable(int error);
std::string unwritable(int error);

}  // namespace platform
